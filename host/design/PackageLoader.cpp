#include "host/design/PackageLoader.h"

#include "host/design/EditorRegistry.h"
#include "host/rtl/ModuleList.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <memory>
#include <utility>

namespace {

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
    void* Release() { return std::exchange(Handle, nullptr); }
};

String PackageNameOf(const String& fileName)
{
    String name = QFileInfo(fileName).completeBaseName();
    if (name.startsWith(QLatin1String("lib"))) name.remove(0, 3);
    return name;
}

QByteArray ReadResource(const String& package, const String& name)
{
    QFile file(QStringLiteral(":/%1/%2").arg(package, name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsPresent(const String& package)
{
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

void* TPackage::Symbol(const char* name) const { return dlsym(FHandle, name); }

TPackage* LoadPackage(const String& fileName)
{
    const auto fail = [&fileName](const String& why) {
        return EPackageError(QStringLiteral("Cannot load package '%1': %2").arg(fileName, why));
    };
    const String name = PackageNameOf(fileName);
    if (IsPresent(name)) throw fail(QStringLiteral("a package named %1 is already loaded").arg(name));

    LibraryHandle library{dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL)};
    if (!library.Handle) throw fail(QString::fromLocal8Bit(dlerror()));

    auto package = std::make_unique<TPackage>();
    package->FName = name;
    package->FFileName = fileName;
    package->FHandle = library.Handle;
    const auto initialize = reinterpret_cast<TUnitProc>(package->Symbol("Initialize"));
    package->FFinalize = reinterpret_cast<TUnitProc>(package->Symbol("Finalize"));
    const auto getTable = reinterpret_cast<const TPackageInfoTable* (*)()>(package->Symbol("GetPackageInfoTable"));
    const QByteArray packageInfo = package->Resource(QStringLiteral("PACKAGEINFO"));
    if (!initialize || !package->FFinalize || !getTable || packageInfo.isEmpty())
        throw fail(QStringLiteral("the library is not a package of this host"));
    package->FTable = getTable();
    package->FInfo = ParsePackageInfo(packageInfo);
    package->FDescription = QString::fromUtf8(package->Resource(QStringLiteral("DESCRIPTION"))).trimmed();
    for (const String& required : package->FInfo.Requires)
        if (!IsPresent(required)) throw fail(QStringLiteral("it requires package %1, which is not loaded").arg(required));

    try {
        initialize();
    } catch (const std::exception& e) {
        throw fail(QStringLiteral("its initialisation failed: %1").arg(QString::fromUtf8(e.what())));
    }
    try {
        const TRegistrationScope scope(name);
        for (const String& unit : package->FInfo.Contains) {
            const auto reg = reinterpret_cast<TUnitProc>(package->Symbol((unit + QStringLiteral("_Register")).toUtf8()));
            if (reg) reg();
        }
    } catch (const std::exception& e) {
        // The package's code is about to go: its registrations go first.
        UnregisterModuleEditors(name);
        package->FFinalize();
        throw fail(QStringLiteral("its registration failed: %1").arg(QString::fromUtf8(e.what())));
    }
    library.Release();
    Loaded().push_back(std::move(package));
    return Loaded().back().get();
}

void UnloadPackage(TPackage* package)
{
    auto& loaded = Loaded();
    const auto it = std::find_if(loaded.begin(), loaded.end(), [package](const auto& p) { return p.get() == package; });
    if (it == loaded.end()) throw EPackageError(QStringLiteral("The package is not loaded"));
    for (const auto& other : loaded)
        if (other.get() != package && other->Info().Requires.contains(package->Name()))
            throw EPackageError(QStringLiteral("Cannot unload package %1: package %2 requires it")
                                    .arg(package->Name(), other->Name()));
    UnregisterModuleEditors(package->Name());
    package->FFinalize();
    void* handle = package->FHandle;
    loaded.erase(it);
    dlclose(handle);
}

std::vector<TPackage*> LoadedPackages()
{
    std::vector<TPackage*> packages;
    for (const auto& p : Loaded()) packages.push_back(p.get());
    return packages;
}
