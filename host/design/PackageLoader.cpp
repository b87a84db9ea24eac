/*
 * Loads, reloads and unloads package libraries and keeps the list of those loaded. A load checks
 * the file, makes a private copy, proves that copy in a test process, and only then maps it, runs
 * its initialisation and calls its units' registration procedures. The package joins the list
 * after all of this succeeds; a failed step closes the library and raises EPackageError. Unloading
 * goes the other way: registrations, finalisation, then the code. Reloading combines both and
 * keeps a second copy of the old code to fall back on.
 */
#include "host/design/PackageLoader.h"

#include "host/design/EditorRegistry.h"
#include "host/design/LibraryFile.h"
#include "host/design/PackageProbe.h"
#include "host/design/PrivateCopies.h"
#include "host/rtl/ModuleList.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <memory>
#include <optional>
#include <utility>

namespace {

// The list owns the packages in load order. Growing it moves only the owning pointers, so a
// TPackage pointer handed out stays valid until that package is unloaded.
std::vector<std::unique_ptr<TPackage>>& Loaded()
{
    static std::vector<std::unique_ptr<TPackage>> packages;
    return packages;
}

// Closes the library unless released: every failed step of a load ends here.
struct LibraryHandle {
    void* Handle;
    ~LibraryHandle()
    {
        if (Handle) dlclose(Handle);
    }
    // Leaves null behind, so the destructor then closes nothing.
    void* Release() { return std::exchange(Handle, nullptr); }
};

// The last extension and a leading "lib" are dropped: "libfoo.so" gives "foo", and "libfoo.1.so"
// gives "foo.1".
String PackageNameOf(const String& fileName)
{
    String name = QFileInfo(fileName).completeBaseName();
    if (name.startsWith(QLatin1String("lib"))) name.remove(0, 3);
    return name;
}

// A missing resource and an empty one both give an empty array, which LoadCopied relies on to
// recognise a library that is no package.
QByteArray ReadResource(const String& package, const String& name)
{
    QFile file(QStringLiteral(":/%1/%2").arg(package, name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs package code; whatever it throws becomes the reason of a failed load.
template <class Call> std::optional<String> FailureOf(Call call)
{
    // The reason is returned as text, so no exception object from package code has to outlive the
    // library when it is closed.
    try {
        call();
        return std::nullopt;
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("it raised an unknown exception");
    }
}

// A library file checked and copied, not yet mapped by the host.
struct TCopiedLibrary {
    String FileName;
    String Name;
    // Passes to the TPackage on loading, so that the folder lasts as long as the code mapped from
    // it.
    std::unique_ptr<QTemporaryDir> Folder;
    String Copy;
};

// A copy of the library that only this load uses, in a folder of its own.
TCopiedLibrary CopyLibrary(const String& fileName, const String& name, const QByteArray& image)
{
    TCopiedLibrary library{fileName, name, NewPrivateCopyFolder(), String()};
    library.Copy = library.Folder->filePath(QFileInfo(fileName).fileName());
    QFile copy(library.Copy);
    // A short write counts as a failure, and flush brings out errors that buffering would
    // otherwise delay until the file closes.
    if (!library.Folder->isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(image) != image.size() ||
        !copy.flush())
        throw EPackageError(QStringLiteral("Cannot load package '%1': cannot make a private copy: %2")
                                .arg(fileName, copy.errorString()));
    return library;
}

bool IsPresent(const String& package)
{
    // Names come from three places: the host's built-in list, the module list and the packages
    // loaded here. The same test serves to refuse duplicates and to satisfy requirements.
    if (HostPackages().contains(package)) return true;
    if (IsModuleLoaded(package)) return true;
    for (const auto& p : Loaded())
        if (p->Name() == package) return true;
    return false;
}

} // namespace

const QStringList& HostPackages()
{
    static const QStringList packages = {
        QStringLiteral("rtl150"),    QStringLiteral("vcl150"),           QStringLiteral("vclx150"),
        QStringLiteral("vclimg150"), QStringLiteral("vcldb150"),         QStringLiteral("inet150"),
        QStringLiteral("designide150"), QStringLiteral("IntraWeb_140_150"), QStringLiteral("DclIntraWeb_140_150"),
    };
    return packages;
}

// Lines before the first heading are ignored, and trimming also removes a carriage return. The
// lines "[Requires]", "rtl150", "[Contains]", "Foo" give Requires = {rtl150} and Contains = {Foo}.
TPackageDescription ParsePackageInfo(const QByteArray& text)
{
    TPackageDescription info;
    QStringList* section = nullptr;
    for (const QByteArray& raw : text.split('\n')) {
        const String line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty()) continue;
        if (line == QLatin1String("[Requires]"))
            section = &info.Requires;
        else if (line == QLatin1String("[Contains]"))
            section = &info.Contains;
        else if (section)
            section->append(line);
    }
    return info;
}

QByteArray TPackage::Resource(const String& name) const { return ReadResource(FName, name); }

// Returns null when the library has no such symbol, so callers test the result before calling it.
void* TPackage::Symbol(const char* name) const { return dlsym(FHandle, name); }

namespace {

[[nodiscard]] EPackageError LoadError(const String& fileName, const String& why)
{
    return EPackageError(QStringLiteral("Cannot load package '%1': %2").arg(fileName, why));
}

// Checks the file, copies it and proves in a test process that the copy
// loads; `replacing` is the loaded package of the same name it is to replace.
TCopiedLibrary ProveLibrary(const String& fileName, const TPackage* replacing)
{
    const String name = PackageNameOf(fileName);
    // A package being replaced is still loaded at this point, so its own name must not count as a
    // clash.
    if (IsPresent(name) && !(replacing && replacing->Name() == name))
        throw LoadError(fileName, QStringLiteral("a package named %1 is already loaded").arg(name));
    TCopiedLibrary library = CopyLibrary(fileName, name, ReadLibraryFile(fileName));
    // The test runs on the copy that will be mapped later, so a change to the original file in
    // between makes no difference. The original name is passed along as well.
    ProvePackageLoads(fileName, library.Copy, name);
    return library;
}

std::vector<std::unique_ptr<TPackage>>::iterator FindLoaded(const TPackage* package)
{
    auto& loaded = Loaded();
    // Only addresses are compared, so a pointer to a package already unloaded is reported without
    // being dereferenced.
    const auto it = std::find_if(loaded.begin(), loaded.end(), [package](const auto& p) { return p.get() == package; });
    if (it == loaded.end()) throw EPackageError(QStringLiteral("The package is not loaded"));
    return it;
}

void CheckNotRequired(const TPackage* package)
{
    for (const auto& other : Loaded())
        if (other.get() != package && other->Info().Requires.contains(package->Name()))
            throw EPackageError(QStringLiteral("Cannot unload package %1: package %2 requires it")
                                    .arg(package->Name(), other->Name()));
}

} // namespace

// Maps a proved copy and starts the package in it.
class TPackageLoader {
public:
    static TPackage* LoadCopied(TCopiedLibrary library)
    {
        const String& fileName = library.FileName;
        const auto fail = [&fileName](const String& why) { return LoadError(fileName, why); };
        const String& name = library.Name;
        auto package = std::make_unique<TPackage>();
        package->FCopy = std::move(library.Folder);
        // The handle is declared after the package, so on a throw it is destroyed first and the
        // library is closed before its folder is released. RTLD_NOW brings out unresolved
        // functions here instead of at their first call; RTLD_LOCAL keeps the Initialize and
        // Finalize of one package from answering for another's.
        LibraryHandle handle{dlopen(QFile::encodeName(library.Copy).constData(), RTLD_NOW | RTLD_LOCAL)};
        // The loader's message names the private copy, so the path the user knows is put in its
        // place.
        if (!handle.Handle) throw fail(QString::fromLocal8Bit(dlerror()).replace(library.Copy, fileName));

        package->FName = name;
        package->FFileName = fileName;
        package->FCopyFile = library.Copy;
        package->FHandle = handle.Handle;
        const auto initialize = reinterpret_cast<TUnitProc>(package->Symbol("Initialize"));
        package->FFinalize = reinterpret_cast<TUnitProc>(package->Symbol("Finalize"));
        const auto getTable = reinterpret_cast<const TPackageInfoTable* (*)()>(package->Symbol("GetPackageInfoTable"));
        const QByteArray packageInfo = package->Resource(QStringLiteral("PACKAGEINFO"));
        // All entry points must be found before the first is called, so a foreign library is
        // turned away without running any of them.
        if (!initialize || !package->FFinalize || !getTable || packageInfo.isEmpty())
            throw fail(QStringLiteral("the library is not a package of this host"));
        package->FTable = getTable();
        package->FInfo = ParsePackageInfo(packageInfo);
        package->FDescription = QString::fromUtf8(package->Resource(QStringLiteral("DESCRIPTION"))).trimmed();
        // Requirements are tested before initialisation, so a missing one leaves nothing to
        // finalise.
        for (const String& required : package->FInfo.Requires)
            if (!IsPresent(required))
                throw fail(QStringLiteral("it requires package %1, which is not loaded").arg(required));

        // Finalize is not called here, because InitializePackage has already finalised the units
        // it started. Doing so again could lower counts that other packages hold.
        if (const auto failure = FailureOf(initialize))
            throw fail(QStringLiteral("its initialisation failed: %1").arg(*failure));
        const auto registration = FailureOf([&] {
            // The scope ends with the lambda even when a registration throws, so the previous
            // module name is back before the failure is handled.
            const TRegistrationScope scope(name);
            for (const String& unit : package->FInfo.Contains) {
                const QByteArray procedure = (unit + QStringLiteral("_Register")).toUtf8();
                const auto reg = reinterpret_cast<TUnitProc>(package->Symbol(procedure.constData()));
                // A contained unit that registers no editors has no such procedure and is passed
                // over.
                if (reg) reg();
            }
        });
        if (registration) {
            // The package's code is about to go: its registrations go first.
            UnregisterModuleEditors(name);
            // Initialisation did succeed here, so it must be balanced. A second failure is added
            // to the message and does not hide the first.
            const auto finalization = FailureOf(package->FFinalize);
            throw fail(QStringLiteral("its registration failed: %1").arg(*registration) +
                       (finalization ? QStringLiteral("; its finalisation failed: %1").arg(*finalization) : String()));
        }
        // From here on the package's own handle keeps the library open, and UnloadPackage closes
        // it.
        handle.Release();
        Loaded().push_back(std::move(package));
        return Loaded().back().get();
    }
};

TPackage* LoadPackage(const String& fileName) { return TPackageLoader::LoadCopied(ProveLibrary(fileName, nullptr)); }

// A successful reload returns a new object. Once the old package is unloaded the caller's pointer
// is dead, even when this raises after bringing the old code back.
TPackage* ReloadPackage(TPackage* package)
{
    // Called only for its exception when the package is not in the list.
    FindLoaded(package);
    CheckNotRequired(package);
    // Whatever is wrong with the file now is found while the package is still loaded.
    TCopiedLibrary fresh = ProveLibrary(package->FileName(), package);
    // Should the new code fail in its own start-up, the old code comes back.
    QFile oldCopy(package->FCopyFile);
    if (!oldCopy.open(QIODevice::ReadOnly)) throw LoadError(package->FileName(), oldCopy.errorString());
    // The old code is taken from the private copy, since the original file may already hold the
    // new build. It must be copied before unloading, which destroys the package that owns that
    // folder.
    TCopiedLibrary previous = CopyLibrary(package->FileName(), package->Name(), oldCopy.readAll());
    String finalization;
    try {
        UnloadPackage(package);
    } catch (const EPackageError& e) {
        // Both refusals were ruled out above, so an error here means that finalisation failed with
        // the package already gone. The reload therefore goes on, and the text is used only if
        // loading the fresh copy fails too.
        finalization = QStringLiteral(" (%1)").arg(e.Message());
    }
    try {
        return TPackageLoader::LoadCopied(std::move(fresh));
    } catch (const EPackageError& e) {
        try {
            TPackageLoader::LoadCopied(std::move(previous));
        } catch (const EPackageError& again) {
            throw EPackageError(e.Message() + finalization + QStringLiteral("; the package loaded before could not "
                                                                            "be loaded again: ") + again.Message());
        }
        throw EPackageError(e.Message() + finalization + QStringLiteral("; the package loaded before was loaded "
                                                                        "again, without the state it had"));
    }
}

TPackage* FindPackage(const String& name)
{
    for (const auto& p : Loaded())
        if (p->Name() == name) return p.get();
    return nullptr;
}

void UnloadPackage(TPackage* package)
{
    auto& loaded = Loaded();
    const auto it = FindLoaded(package);
    CheckNotRequired(package);
    // The registrations hold pointers to functions inside the library, so they must go while it is
    // still mapped.
    UnregisterModuleEditors(package->Name());
    const auto finalization = FailureOf(package->FFinalize);
    // The name is copied because the package is destroyed before the message below is built.
    const String name = package->Name();
    // The code goes before its private copy does.
    std::unique_ptr<TPackage> gone = std::move(*it);
    loaded.erase(it);
    dlclose(gone->FHandle);
    gone.reset();
    // Raised last, so a package whose finalisation fails is still fully unloaded.
    if (finalization) throw EPackageError(QStringLiteral("Package %1 failed to finalise: %2").arg(name, *finalization));
}

// The result is a snapshot in load order; the list keeps ownership, and unloading a package leaves
// its pointer here dangling.
std::vector<TPackage*> LoadedPackages()
{
    std::vector<TPackage*> packages;
    for (const auto& p : Loaded()) packages.push_back(p.get());
    return packages;
}
