// Loads the built design-time package through the host's loader and checks
// what the host sees of it.

#include "host/design/EditorRegistry.h"
#include "host/design/PackageLoader.h"
#include "host/rtl/ModuleList.h"
#include "host/runtime/KOBWebPlanner.h"
#include "host/vcl/ComCtrls.h"
#include "host/vcl/Forms.h"
#include "host/vcl/Grids.h"
#include "host/vcl/Published.h"
#include "host/vcl/StdCtrls.h"
#include "tests/support/TestComponents.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <elf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Registrations and the module list carry this name, so the tests use it to pick out what belongs
// to the package.
const String PackageName = "iw14zyrplanded2011";

// Unloads whatever a test left loaded.
struct PackageLoad : ::testing::Test {
    // Runs even when a fatal assertion ended the test early, so the next test starts without a
    // loaded package.
    void TearDown() override
    {
        for (TPackage* p : LoadedPackages()) UnloadPackage(p);
    }
    static TPackage* LoadTheDesignPackage() { return LoadPackage(ZYRPLAN_PACKAGE_FILE); }
};

// Looks the editor up by the property's type, the component class and the property's name, as any
// of them can decide the match. An empty string means that no editor was found.
String EditorFor(TClass component, const char* property)
{
    const TPropInfo* info = component->FindProperty(property);
    EXPECT_NE(info, nullptr) << property;
    const auto editor = FindPropertyEditor(info->PropType, component, info->Name);
    return editor ? editor->Class->ClassName() : String();
}

// The symbol is the address of a pointer variable, hence the double pointer and the extra
// dereference. The list belongs to the loaded package: after an unload or a reload it has to be
// fetched again.
TStringList* SharedCustomColors(const TPackage* package)
{
    // IWZYRPLANDsnColor::SharedCustomColors, a variable of the unit's interface.
    auto** variable = static_cast<TStringList**>(package->Symbol("_ZN17IWZYRPLANDsnColor18SharedCustomColorsE"));
    EXPECT_NE(variable, nullptr);
    return variable ? *variable : nullptr;
}

TEST_F(PackageLoad, TheIdentityIsReadFromTheLibrary)
{
    const TPackage* package = LoadTheDesignPackage();
    EXPECT_EQ(package->Name(), PackageName);
    EXPECT_EQ(package->Description(), "ZYR IntraWeb Planner design time support");
    // These list comparisons check the order as well as the names.
    EXPECT_EQ(package->Info().Requires,
              QStringList({"iw14zyrpland2011", "IntraWeb_140_150", "DclIntraWeb_140_150", "designide150", "inet150",
                           "vcldb150", "vclimg150", "vclx150", "vcl150"}));
    EXPECT_EQ(package->Info().Contains,
              QStringList({"iw14zyrplanded2011", "IWZYRPLANDsnColorDialog", "SysInit", "IWZYRPLANDsnColor",
                           "IWWebPlannerDEReg", "IWWebPlannerDE"}));
    EXPECT_TRUE(package->Resource("PACKAGEOPTIONS").contains("ZYR IntraWeb Planner design time support"));
    EXPECT_TRUE(package->Resource("TIWZYRPLANCOLORFORM").startsWith("object IWZYRPLANColorForm: TIWZYRPLANColorForm"));

    const TPackageTypeInfo& types = package->InfoTable()->TypeInfo;
    QStringList typeUnits;
    for (int i = 0; i < types.UnitCount; ++i) typeUnits << types.UnitNames[i];
    EXPECT_EQ(typeUnits, QStringList({"IWWebPlannerDEReg", "IWZYRPLANDsnColor", "IWZYRPLANDsnColorDialog", "SysInit",
                                      "IWWebPlannerDE"}));
    // The package's own units start after every platform unit it uses.
    const TPackageInfoTable* table = package->InfoTable();
    QStringList units;
    for (int i = 0; i < table->UnitCount; ++i) units << table->Units[i].UnitName;
    EXPECT_GT(units.indexOf("IWZYRPLANDsnColor"), units.indexOf("IWColor"));
    EXPECT_GT(units.indexOf("IWZYRPLANDsnColor"), units.indexOf("VCLEditors"));
    // Loading starts the unit exactly once; the unload test expects the same count to fall back to
    // 0.
    EXPECT_EQ(UnitInitCount("IWZYRPLANDsnColor"), 1);
}

TEST_F(PackageLoad, EveryWebColourPropertyOfTheSevenPartsGetsTheColourEditor)
{
    LoadTheDesignPackage();
    for (TClass part : {TPopupEdit::StaticClass(), TBands::StaticClass(), TPositionProp::StaticClass(),
                        TPlannerSideBar::StaticClass(), TPlannerDisplay::StaticClass(), TPlannerHeader::StaticClass(),
                        TPlannerItem::StaticClass()}) {
        // The count keeps the inner check from passing emptily: a part whose colour properties had
        // lost their type would skip every comparison and then fail the minimum of two.
        int colours = 0;
        for (const TPropInfo* p : part->Properties()) {
            if (p->PropType != TypeInfoTIWColor()) continue;
            ++colours;
            EXPECT_EQ(EditorFor(part, p->Name.toUtf8()), "TIWZYRPLANColorEditor") << part->ClassName().toStdString();
        }
        EXPECT_GE(colours, 2) << part->ClassName().toStdString();
    }
}

TEST_F(PackageLoad, FieldNamesBackgroundAndThePlannerEditorAreBoundWhereTheTableSays)
{
    LoadTheDesignPackage();
    const TClass source = TKOBDBItemSource::StaticClass();
    for (const char* field : {"StartTimeField", "EndTimeField", "KeyField", "NotesField", "SubjectField", "ResourceField"})
        EXPECT_EQ(EditorFor(source, field), "TPlannerFieldNameProperty") << field;
    // A string property of the same class whose name is not bound keeps the ordinary string
    // editor, which shows that the binding goes by field name.
    EXPECT_EQ(EditorFor(source, "ResourceMap"), "TStringProperty");
    EXPECT_EQ(EditorFor(TKOBWebPlanner::StaticClass(), "Background"), "TKOBPlanImageProperty");
    EXPECT_EQ(EditorFor(TKOBCustomWebPlanner::StaticClass(), "Background"), "TKOBPlanImageProperty");
    EXPECT_EQ(EditorFor(TKOBWebPlanner::StaticClass(), "Items"), "TCollectionProperty");

    CountingDesigner designer;
    TKOBWebPlanner planner(nullptr);
    TKOBCustomWebPlanner custom(nullptr);
    // The two planner classes share the Background editor but not the component editor: the custom
    // one falls back to the default.
    EXPECT_EQ(CreateComponentEditor(&planner, &designer)->ClassName(), "TIWWebPlannerEditor");
    EXPECT_EQ(CreateComponentEditor(&custom, &designer)->ClassName(), "TDefaultEditor");

    std::vector<String> order;
    for (const TEditorRegistration& r : EditorRegistrations())
        if (r.Module == PackageName) order.push_back(r.EditorClass->ClassName());
    // Fatal on purpose, since the lines below index into the vector. Entries of other modules were
    // filtered out, so positions 6 and 7 count only the package's own registrations.
    ASSERT_EQ(order.size(), 15u);
    EXPECT_EQ(order[6], "TKOBPlanImageProperty");
    EXPECT_EQ(order[7], "TIWWebPlannerEditor");
}

// A Background that is no picture, and a picture that is no planner's.
class TOtherBackgrounds : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TOtherBackgrounds)

public:
    using TComponent::TComponent;
    String Background;
    // Null is enough here, because the editor lookup uses the declared type and never reads the
    // value.
    TIPicture* Picture() const { return nullptr; }
};
void PublishOtherBackgrounds(TMetaClass& meta)
{
    meta.Publish(PublishedStr("Background", &TOtherBackgrounds::Background));
    meta.Publish(PublishedObj("Image", &TOtherBackgrounds::Picture));
}
ZYRPLAN_IMPLEMENT_CLASS(TOtherBackgrounds, TComponent, &PublishOtherBackgrounds)

TEST_F(PackageLoad, BackgroundIsBoundOnlyForPicturesOnThePlanner)
{
    LoadTheDesignPackage();
    // Each property meets only part of the binding: the first has the right name but is a string,
    // the second is a picture under another name and class. Both get the general editor for their
    // type.
    EXPECT_EQ(EditorFor(TOtherBackgrounds::StaticClass(), "Background"), "TStringProperty");
    EXPECT_EQ(EditorFor(TOtherBackgrounds::StaticClass(), "Image"), "TClassProperty");
}

TEST_F(PackageLoad, UnloadTakesBackTheRegistrationsAndReloadStartsWithAnEmptyPalette)
{
    TPackage* package = LoadTheDesignPackage();
    TStringList* colours = SharedCustomColors(package);
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->Count(), 0);
    // Marks this instance's list, so the zero count after the reload proves that a new list was
    // made and not the old one found again.
    colours->Add("$00FF8040");
    EXPECT_TRUE(IsModuleLoaded(PackageName));
    UnloadPackage(package);
    // The library really went: its module list entry left with it.
    EXPECT_FALSE(IsModuleLoaded(PackageName));
    // The property still has an editor without the package, but it is now the general integer one.
    EXPECT_EQ(EditorFor(TBands::StaticClass(), "ActivePrimary"), "TIntegerProperty");
    EXPECT_EQ(UnitInitCount("IWZYRPLANDsnColor"), 0);
    for (const TEditorRegistration& r : EditorRegistrations()) EXPECT_NE(r.Module, PackageName);

    package = LoadTheDesignPackage();
    ASSERT_NE(SharedCustomColors(package), nullptr);
    EXPECT_EQ(SharedCustomColors(package)->Count(), 0);
    EXPECT_EQ(EditorFor(TBands::StaticClass(), "ActivePrimary"), "TIWZYRPLANColorEditor");
}

// Opens the colour dialog of a web colour property through the editor the
// package registered, and runs the script in its modal loop.
void EditColour(TBands& bands, TModalScript script)
{
    CountingDesigner designer;
    // The script has to be queued before Edit is called, because Edit does not return until the
    // modal dialog has closed.
    PushModalScript(std::move(script));
    CreatePropertyEditor(&designer, {&bands}, TBands::StaticClass()->FindProperty("ActivePrimary"))->Edit();
}

// Three dialogs follow one custom colour. The first stores it in a cell and leaves by Button2, the
// second picks it from that cell and confirms with Button1, and the third looks for it after the
// package was unloaded and loaded again.
TEST_F(PackageLoad, CustomColoursLastWhileThePackageIsLoadedAndGoWithIt)
{
    TBands bands;
    bands.ActivePrimary = RGB(1, 2, 3);
    const auto pickCell = [](TForm& f) {
        CheckedCast<TDrawGrid>(f.FindComponent("GridCustomColors"))->SelectCell(3, 1);
    };
    const auto press = [](TForm& f, const char* button) { CheckedCast<TButton>(f.FindComponent(button))->Click(); };

    LoadTheDesignPackage();
    EditColour(bands, [&](TForm& f) {
        // Only red is changed, so the colour put in the cell is the given RGB(1, 2, 3) with red
        // 10, that is RGB(10, 2, 3).
        CheckedCast<TEdit>(f.FindComponent("editRed"))->SetText("10");
        pickCell(f);
        press(f, "ButtonAdd");
        press(f, "Button2");
    });
    // Leaving by Button2 does not write the property, yet the colour added to the cell remains for
    // the next dialog.
    EXPECT_EQ(bands.ActivePrimary, RGB(1, 2, 3));
    EditColour(bands, [&](TForm& f) {
        pickCell(f);
        press(f, "Button1");
    });
    EXPECT_EQ(bands.ActivePrimary, RGB(10, 2, 3));

    UnloadPackage(LoadedPackages().front());
    LoadTheDesignPackage();
    // Differs from the earlier custom colour on purpose: had the cell survived the reload, picking
    // it would give RGB(10, 2, 3) here.
    bands.ActivePrimary = RGB(7, 7, 7);
    EditColour(bands, [&](TForm& f) {
        pickCell(f);
        press(f, "Button1");
    });
    // The cell is empty again: OK writes back the value the dialog was given.
    EXPECT_EQ(bands.ActivePrimary, RGB(7, 7, 7));
    EXPECT_EQ(SharedCustomColors(LoadedPackages().front())->Strings(17), "");
}

TEST_F(PackageLoad, ManyLoadUnloadCyclesLeaveNothingBehind)
{
    // Taken before the first load, so the baseline holds only registrations that do not come from
    // the package.
    const size_t registrations = EditorRegistrations().size();
    for (int i = 0; i < 300; ++i) {
        TPackage* package = LoadTheDesignPackage();
        // Gives every cycle some state to release, so that unloading has more to do than drop an
        // untouched list.
        SharedCustomColors(package)->Add("$00000001");
        UnloadPackage(package);
    }
    EXPECT_EQ(EditorRegistrations().size(), registrations);
    EXPECT_TRUE(LoadedPackages().empty());
}

// Call this with no package loaded, because it expects the loaded list to be empty afterwards. The
// message must name both the file and the reason, and a refused load must leave the number of
// registrations as it was. Exceptions of other types are not caught and fail the calling test.
void ExpectRefused(const String& file, const char* why)
{
    const size_t registrations = EditorRegistrations().size();
    try {
        LoadPackage(file);
        ADD_FAILURE() << "loaded " << file.toStdString();
    } catch (const EPackageError& e) {
        EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(why)) << e.Message().toStdString();
    }
    EXPECT_TRUE(LoadedPackages().empty());
    EXPECT_EQ(EditorRegistrations().size(), registrations);
}

TEST_F(PackageLoad, ALibraryThatIsNoPackageIsRefusedAndTheHostGoesOn)
{
    QTemporaryDir dir;
    QFile text(dir.filePath("notes.so"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library");
    text.close();
    // The cases go from files turned down early to packages whose own code runs and then fails
    // while registering or initialising, where the loader has more to undo.
    ExpectRefused(dir.filePath("missing.so"), "the file does not exist");
    ExpectRefused(dir.path(), "not a regular file");
    ExpectRefused(text.fileName(), "not a shared library");
    ExpectRefused(ZYRPLAN_PLAIN_LIBRARY, "not a package");
    ExpectRefused(ZYRPLAN_TEST_PACKAGE_DIR "/needs_missing.so", "requires package NoSuchPackage150");
    ExpectRefused(ZYRPLAN_TEST_PACKAGE_DIR "/failing_register.so", "the test package refuses to register");
    ExpectRefused(ZYRPLAN_TEST_PACKAGE_DIR "/unknown_register.so", "its registration failed: it raised an unknown exception");
    ExpectRefused(ZYRPLAN_TEST_PACKAGE_DIR "/unknown_initialize.so",
                  "its initialisation failed: it raised an unknown exception");
    // The failed packages must leave no unit counted as started.
    EXPECT_EQ(UnitInitCount("TestPackageUnit"), 0);

    const TPackage* package = LoadTheDesignPackage();
    EXPECT_EQ(package->Name(), PackageName);
    // A package that is already loaded cannot be loaded a second time; the first one stays and is
    // unloaded by TearDown.
    EXPECT_THROW(LoadTheDesignPackage(), EPackageError);
}

// A copy of the design package, cut to `size` bytes (all of it for -1).
String CopyOfThePackage(const QTemporaryDir& dir, qint64 size)
{
    QFile built(ZYRPLAN_PACKAGE_FILE);
    EXPECT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray image = built.readAll();
    // The copy keeps the built file's base name, so a second copy into the same folder overwrites
    // the first. Closing happens when the QFile goes out of scope, so the bytes are written out by
    // the time the caller has the name.
    QFile copy(dir.filePath(QFileInfo(built.fileName()).fileName()));
    EXPECT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(size < 0 ? image : image.left(size));
    return copy.fileName();
}

TEST_F(PackageLoad, ALibraryCutShortIsRefusedWithoutTouchingTheHost)
{
    QFile built(ZYRPLAN_PACKAGE_FILE);
    const qint64 size = built.size();
    // Cut inside the headers, inside the code, and just before the end.
    for (const qint64 cut : {qint64(40), qint64(300), size / 3, size - 1}) {
        QTemporaryDir dir;
        ExpectRefused(CopyOfThePackage(dir, cut), "cut short");
    }
    QTemporaryDir dir;
    // The uncut copy loads, so the refusals above come from the missing bytes and not from copying
    // the file.
    EXPECT_EQ(LoadPackage(CopyOfThePackage(dir, -1))->Name(), PackageName);
}

TEST_F(PackageLoad, ALibraryTruncatedWhileLoadedLeavesTheLoadedCodeWhole)
{
    QTemporaryDir dir;
    const String file = CopyOfThePackage(dir, -1);
    TPackage* package = LoadPackage(file);
    // Code mapped straight from this file would now fault on the first page touched beyond its
    // end. The calls below work only if the loaded code does not depend on the file at this path.
    QFile::resize(file, 100);
    // The package's code still runs: its editors and its unit finalisation.
    EXPECT_EQ(EditorFor(TPlannerHeader::StaticClass(), "Color"), "TIWZYRPLANColorEditor");
    // Leaves an entry in the list, so that the finalisation run by the unload has something to
    // free.
    SharedCustomColors(package)->Add("$00000001");
    UnloadPackage(package);
    ExpectRefused(file, "cut short");
}

// The design package's bytes with a change made to them, written as the
// package's file into the folder.
String DamagedPackage(const QTemporaryDir& dir, const std::function<void(QByteArray&)>& damage)
{
    QFile built(ZYRPLAN_PACKAGE_FILE);
    EXPECT_TRUE(built.open(QIODevice::ReadOnly));
    QByteArray image = built.readAll();
    // The change is made in memory before the copy is opened, so the built package itself is never
    // altered.
    damage(image);
    QFile copy(dir.filePath(QFileInfo(built.fileName()).fileName()));
    EXPECT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(image) == image.size());
    return copy.fileName();
}

// As a library looks while the linker is still writing it: the headers there, the rest zeros.
void ZeroPastTheHeaders(QByteArray& image) { std::fill(image.begin() + 4096, image.end(), '\0'); }

// One bit of the dynamic segment's address flipped: the headers still fit the file.
void FlipTheDynamicSegmentsAddress(QByteArray& image)
{
    Elf64_Ehdr header;
    std::memcpy(&header, image.constData(), sizeof header);
    for (int i = 0; i < header.e_phnum; ++i) {
        // Entry i of the program header table starts at e_phoff + i * 56. With a table at offset
        // 64, for example, the third entry is at 64 + 2 * 56 = 176.
        auto* segment = reinterpret_cast<Elf64_Phdr*>(image.data() + header.e_phoff + i * sizeof(Elf64_Phdr));
        // Bit 30 moves the address by 1 GiB, for example from 0x3000 to 0x40003000. File offset
        // and size stay as they were, so a check against the file's length finds nothing wrong.
        if (segment->p_type == PT_DYNAMIC) segment->p_vaddr ^= Elf64_Addr(1) << 30;
    }
}

void MakeItForAnotherProcessor(QByteArray& image)
{
    reinterpret_cast<Elf64_Ehdr*>(image.data())->e_machine = EM_AARCH64;
}

// Files that pass every header check and crash the system loader are refused
// from the test process that died in the host's place.
TEST_F(PackageLoad, ALibraryThatCrashesTheSystemLoaderIsRefusedAndTheHostGoesOn)
{
    // The first two cases must get as far as the test process and kill it. The third expects a
    // reason of its own, which names the processor.
    const std::pair<void (*)(QByteArray&), const char*> cases[] = {
        {&ZeroPastTheHeaders, "killed a test process with signal"},
        {&FlipTheDynamicSegmentsAddress, "killed a test process with signal"},
        {&MakeItForAnotherProcessor, "for another kind of processor"},
    };
    for (const auto& [damage, why] : cases) {
        QTemporaryDir dir;
        ExpectRefused(DamagedPackage(dir, damage), why);
    }
    // Loading the intact package afterwards shows that the crashes left the host's loader usable.
    EXPECT_EQ(LoadTheDesignPackage()->Name(), PackageName);
}

TEST_F(PackageLoad, AFailedReloadKeepsThePackageWithItsRegistrationsAndItsState)
{
    QTemporaryDir dir;
    const String file = CopyOfThePackage(dir, -1);
    TPackage* package = LoadPackage(file);
    // This one entry marks the running instance: a count of 1 later means the same state is still
    // there, 0 means a fresh one.
    SharedCustomColors(package)->Add("$00000001");
    const size_t registrations = EditorRegistrations().size();
    for (const auto damage : {&ZeroPastTheHeaders, &FlipTheDynamicSegmentsAddress}) {
        // Overwrites the very file the package was loaded from, because both helpers use the same
        // folder and base name.
        DamagedPackage(dir, damage);
        try {
            ReloadPackage(package);
            ADD_FAILURE() << "reloaded a damaged file";
        } catch (const EPackageError& e) {
            EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
        }
        // The same object must still be registered, not an equal replacement. It is fatal because
        // the checks below go on using the pointer.
        ASSERT_EQ(FindPackage(PackageName), package);
        EXPECT_EQ(EditorRegistrations().size(), registrations);
        EXPECT_EQ(SharedCustomColors(package)->Count(), 1);
        EXPECT_EQ(EditorFor(TPlannerHeader::StaticClass(), "Color"), "TIWZYRPLANColorEditor");
    }
    // A good file loads in its place, with a state of its own.
    CopyOfThePackage(dir, -1);
    // From here on only the returned pointer is used, since the reload puts a new package in the
    // old one's place.
    TPackage* reloaded = ReloadPackage(package);
    EXPECT_EQ(FindPackage(PackageName), reloaded);
    EXPECT_EQ(SharedCustomColors(reloaded)->Count(), 0);
    EXPECT_EQ(EditorRegistrations().size(), registrations);
}

// The private copies of this process in the temporary folder.
QStringList PrivateCopyFolders(qint64 pid = QCoreApplication::applicationPid())
{
    // The process number is part of the folder name, so 4321 gives the pattern
    // zyrplan-package-4321-*. The dash after the number keeps process 432 from matching the
    // folders of 4321.
    return QDir(QDir::tempPath()).entryList({QStringLiteral("zyrplan-package-%1-*").arg(pid)}, QDir::Dirs);
}

TEST_F(PackageLoad, PrivateCopiesGoWithTheirPackageAndThoseOfDeadProcessesAreSwept)
{
    TPackage* package = LoadTheDesignPackage();
    EXPECT_EQ(PrivateCopyFolders().size(), 1);
    UnloadPackage(package);
    EXPECT_TRUE(PrivateCopyFolders().isEmpty());
    QTemporaryDir dir;
    // A load that fails in the test process has made its copy by then, so the refusal has to
    // remove it as well.
    ExpectRefused(DamagedPackage(dir, &ZeroPastTheHeaders), "signal");
    EXPECT_TRUE(PrivateCopyFolders().isEmpty());

    // A process that has ended left its copy behind, as a killed host does.
    const pid_t child = fork();
    // Leaves at once with _exit, so the child runs none of the exit handlers or destructors it
    // inherited from the test process.
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Collects the child. Until then it would remain as a zombie whose number still counts as an
    // existing process, and its folder would not look abandoned.
    waitpid(child, nullptr, 0);
    const QString stale = QDir(QDir::tempPath()).filePath(QStringLiteral("zyrplan-package-%1-Ab12Cd").arg(child));
    // The inner folder makes the stale copy non-empty, so a plain removal of an empty folder would
    // not be enough.
    ASSERT_TRUE(QDir().mkpath(stale + "/inside"));
    // The sweep is part of loading: the dead process's folder goes, while the one made for this
    // load stays.
    LoadTheDesignPackage();
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_EQ(PrivateCopyFolders().size(), 1);
}

} // namespace
