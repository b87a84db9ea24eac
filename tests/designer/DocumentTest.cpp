// The designed form's file: what is saved comes back, a save that cannot
// complete leaves the old file whole, and files that are no forms are refused
// at once.

#include "designer/DesignRoot.h"
#include "designer/Document.h"
#include "designer/Session.h"
#include "host/vcl/FormWriter.h"
#include "host/data/SQLiteDataSet.h"
#include "host/runtime/KOBWebPlanner.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// A file that cannot be opened is reported as a failure, and the test goes on with empty contents.
QByteArray Contents(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

// A form file beside the database, naming it relative to its own folder.
QString FormBeside(const TempDatabase& database)
{
    const QString name = QDir(database.Dir()).filePath("form.dfm");
    QFile file(name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("object IWForm1: TIWAppForm\n  object Appointments: TSQLiteDataSet\n    DatabaseName = 'test.db'\n"
               "    TableName = 'T'\n  end\nend\n");
    // The file closes as it goes out of scope, so its text is on disk before the caller opens the
    // form.
    return name;
}

struct DocumentFiles : ::testing::Test {
    DocumentFiles() { RegisterDesignClasses(); }
    // The form's root owns the new planner. The document is not told of it, so a test that needs
    // an undo step or the modified mark calls Document.Modified() afterwards.
    TKOBWebPlanner* AddPlanner(const char* name)
    {
        auto* planner = new TKOBWebPlanner(Document.Root());
        planner->SetName(name);
        return planner;
    }
    QTemporaryDir Dir;
    TDesignDocument Document;
};

TEST_F(DocumentFiles, ALoadedPictureIsSavedAndComesBackByteForByte)
{
    ImageFiles images;
    for (const char* name : {"back.bmp", "back.jpg", "back.gif"}) {
        SCOPED_TRACE(name);
        Document.New();
        TKOBWebPlanner* planner = AddPlanner("WebPlanner1");
        planner->Background()->LoadFromFile(images.Write(name, 6, 4));
        // The data and the size are copied now, because opening the form again replaces the
        // components and this planner pointer must not be used after that.
        const QByteArray bytes = planner->Background()->Data();
        const QSize size = planner->Background()->Image().size();
        const QString form = Dir.filePath("picture.dfm");
        Document.Save(form);
        EXPECT_TRUE(Contents(form).contains("Background.Data = {"));
        Document.Open(form);
        auto* again = dynamic_cast<TKOBWebPlanner*>(Document.Find("WebPlanner1"));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->Background()->Data(), bytes);
        EXPECT_EQ(again->Background()->Image().size(), size);
    }
    // An empty picture writes nothing.
    Document.New();
    AddPlanner("WebPlanner1");
    Document.Save(Dir.filePath("empty.dfm"));
    EXPECT_FALSE(Contents(Dir.filePath("empty.dfm")).contains("Background"));
}

// A file size limit makes every write past it fail, as a full disk does.
struct FileSizeLimit {
    // SIGXFSZ would end the process by default; with the signal ignored, a write past the limit
    // fails with EFBIG instead. Only the soft limit is lowered, as an ordinary process could not
    // raise the hard one again.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Old);
        Previous = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, Old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Raises the limit before the signal handling returns, so no write can meet the low limit with
    // the signal active.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, Previous);
    }
    rlimit Old{};
    void (*Previous)(int) = nullptr;
};

TEST_F(DocumentFiles, ASaveThatCannotCompleteKeepsTheOldFileAndSaysSo)
{
    const QString form = Dir.filePath("kept.dfm");
    AddPlanner("WebPlanner1");
    Document.Save(form);
    const QByteArray good = Contents(form);
    TKOBWebPlanner* planner = AddPlanner("WebPlanner2");
    // Each caption line alone takes at least 18 bytes, as in Caption = 'Item 0', so 3000 items
    // need more than 54000 bytes against a limit of 16384.
    for (int i = 0; i < 3000; ++i) planner->Items()->Add()->Caption = QStringLiteral("Item %1").arg(i);
    Document.Modified();
    {
        // The limit holds for the whole process, so it lives only in this block and is gone before
        // the checks below.
        const FileSizeLimit limit(16 * 1024);
        try {
            Document.Save(form);
            ADD_FAILURE() << "saved past the limit";
        } catch (const EWriteError& e) {
            // The system's own reason, as a full disk gives "No space left on device".
            const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
            EXPECT_TRUE(e.Message().contains(reason)) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(Contents(form), good);
    EXPECT_TRUE(Document.IsModified());
    // No half-written or temporary file may stay behind beside the form.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"kept.dfm"});
    // A folder that is gone fails the same way.
    EXPECT_THROW(Document.Save(Dir.filePath("gone/kept.dfm")), EWriteError);
    // A failed save to another name must not make the document take that name.
    EXPECT_EQ(Document.FileName(), form);
}

TEST_F(DocumentFiles, SaveAsNamesTheSameDatabaseFromTheNewFolder)
{
    TempDatabase database("CREATE TABLE T (A INTEGER, B TEXT);");
    const QString first = FormBeside(database);
    Document.Open(first);
    QDir(Dir.path()).mkpath("elsewhere");
    const QString second = Dir.filePath("elsewhere/form.dfm");
    Document.Save(second);
    auto* moved = dynamic_cast<TSQLiteDataSet*>(Document.Find("Appointments"));
    ASSERT_NE(moved, nullptr);
    // The name in the open form is already rewritten for the new folder, without opening the file
    // again.
    EXPECT_TRUE(QDir::isRelativePath(moved->DatabaseName));
    TStringList names;
    // The field names can only be had from the database itself, so they prove that the relative
    // name leads to the right file.
    moved->GetFieldNames(&names);
    EXPECT_EQ(names.Items(), QStringList({"A", "B"}));
    // And after opening it from there.
    Document.Open(second);
    TStringList again;
    dynamic_cast<TSQLiteDataSet*>(Document.Find("Appointments"))->GetFieldNames(&again);
    EXPECT_EQ(again.Items(), QStringList({"A", "B"}));
    // Saving in place changes nothing.
    const QByteArray saved = Contents(second);
    Document.Save(second);
    EXPECT_EQ(Contents(second), saved);
}

TEST_F(DocumentFiles, UndoAndRedoAfterSaveAsElsewhereKeepNamingTheSameDatabase)
{
    TempDatabase database("CREATE TABLE T (A INTEGER, B TEXT);");
    Document.Open(FormBeside(database));
    // Looks the data set up on every call, so it never relies on a pointer from before an undo or
    // redo.
    const auto fields = [this] {
        TStringList names;
        dynamic_cast<TSQLiteDataSet*>(Document.Find("Appointments"))->GetFieldNames(&names);
        return names.Items();
    };
    AddPlanner("WebPlanner1");
    Document.Modified();
    QDir(Dir.path()).mkpath("elsewhere");
    const QString moved = Dir.filePath("elsewhere/form.dfm");
    // This save lies between the two undo steps, so the older step was recorded while the form
    // still named its database from the first folder.
    Document.Save(moved);
    const QByteArray saved = Contents(moved);
    AddPlanner("WebPlanner2");
    Document.Modified();
    // The first undo takes WebPlanner2 away, the second WebPlanner1, which goes back past the
    // save.
    for (int step = 0; step < 2; ++step) {
        Document.Undo();
        EXPECT_EQ(fields(), QStringList({"A", "B"})) << "undo " << step;
    }
    EXPECT_EQ(Document.Find("WebPlanner1"), nullptr);
    Document.Redo();
    EXPECT_EQ(fields(), QStringList({"A", "B"}));
    // The redo arrives at the state that was saved, so the document counts as unmodified, and
    // saving it in the same folder gives the same bytes.
    EXPECT_FALSE(Document.IsModified());
    const QString again = Dir.filePath("elsewhere/again.dfm");
    Document.Save(again);
    EXPECT_EQ(Contents(again), saved);
}

TEST_F(DocumentFiles, AFormOpenedOrSavedThroughALinkFindsItsDatabaseFromItsRealFolder)
{
    TempDatabase database("CREATE TABLE T (A INTEGER, B TEXT);");
    const QString real = FormBeside(database);
    const QByteArray written = Contents(real);
    const QString link = Dir.filePath("link.dfm");
    // The link lies in another folder than the form, so a database name taken relative to the
    // link's folder would lead nowhere.
    ASSERT_TRUE(QFile::link(real, link));
    const auto fields = [this] {
        TStringList names;
        dynamic_cast<TSQLiteDataSet*>(Document.Find("Appointments"))->GetFieldNames(&names);
        return names.Items();
    };
    Document.Open(link);
    EXPECT_EQ(fields(), QStringList({"A", "B"}));
    Document.Open(real);
    Document.Save(link);
    // The real file keeps its bytes, because the database name is still written relative to the
    // folder the link points into.
    EXPECT_EQ(Contents(real), written);
    EXPECT_EQ(fields(), QStringList({"A", "B"}));
    Document.Open(link);
    EXPECT_EQ(fields(), QStringList({"A", "B"}));
}

TEST_F(DocumentFiles, AlignAndSizeLineTheComponentsUpWithTheFirstInOneStepEach)
{
    TKOBWebPlanner* first = AddPlanner("WebPlanner1");
    TKOBWebPlanner* second = AddPlanner("WebPlanner2");
    Document.SetBounds({{first, QRect(40, 40, 300, 200)}, {second, QRect(100, 260, 200, 120)}});
    const auto bounds = [](const TKOBWebPlanner* p) { return QRect(p->Left, p->Top, p->Width, p->Height); };
    // The first planner spans 40 to 340 across and 40 to 240 down. The second is 200 by 120, so
    // aligning the right edges gives Left = 340 - 200 = 140, the bottoms Top = 240 - 120 = 120,
    // and the centres 190 - 100 = 90 and 140 - 60 = 80.
    const struct {
        TDesignDocument::TAlignment Alignment;
        QRect Second;
    } aligned[] = {
        {TDesignDocument::TAlignment::Lefts, {40, 260, 200, 120}},
        {TDesignDocument::TAlignment::Rights, {140, 260, 200, 120}},
        {TDesignDocument::TAlignment::Tops, {100, 40, 200, 120}},
        {TDesignDocument::TAlignment::Bottoms, {100, 120, 200, 120}},
        {TDesignDocument::TAlignment::HorizontalCentres, {90, 260, 200, 120}},
        {TDesignDocument::TAlignment::VerticalCentres, {100, 80, 200, 120}},
    };
    for (const auto& a : aligned) {
        Document.Align({first, second}, a.Alignment);
        EXPECT_EQ(bounds(second), a.Second) << int(a.Alignment);
        EXPECT_EQ(bounds(first), QRect(40, 40, 300, 200));
        // One undo must be enough to take an alignment back, and each case starts again from the
        // same bounds.
        Document.Undo();
        // Both planners are looked up again, since the pointers from before the undo are not
        // relied on here.
        second = dynamic_cast<TKOBWebPlanner*>(Document.Find("WebPlanner2"));
        first = dynamic_cast<TKOBWebPlanner*>(Document.Find("WebPlanner1"));
        EXPECT_EQ(bounds(second), QRect(100, 260, 200, 120));
    }
    // Widest gives both the larger width, 300; Shortest gives both the smaller height, 120, and
    // leaves the widths alone.
    Document.Size({first, second}, TDesignDocument::TSizing::Widest);
    EXPECT_EQ(bounds(second).width(), 300);
    Document.Size({first, second}, TDesignDocument::TSizing::Shortest);
    EXPECT_EQ(bounds(first).height(), 120);
    EXPECT_EQ(bounds(first).width(), 300);
}

TEST_F(DocumentFiles, TheOutlineDigestChangesWithTheOutlineAndOnlyThen)
{
    TKOBWebPlanner* planner = AddPlanner("WebPlanner1");
    AddPlanner("WebPlanner2");
    // The cases run in this order on one document and build on each other: an item's value needs
    // the item added before it, and the removal leaves one of two. The last moves the planner
    // behind WebPlanner2.
    const struct {
        const char* Case;
        std::function<void()> Change;
        bool OutlineChanges;
    } cases[] = {
        {"a value", [&] { planner->Left = 99; }, false},
        {"a part's value", [&] { planner->Header()->Caption = "Week"; }, false},
        {"an item added", [&] { planner->Items()->Add(); }, true},
        {"an item's value", [&] { planner->Items()->Items(0)->Caption = "Stand-up"; }, false},
        {"a second item", [&] { planner->Items()->Add(); }, true},
        {"an item removed", [&] { planner->Items()->Delete(0); }, true},
        {"a rename", [&] { planner->SetName("Planner"); }, true},
        {"a rename in case only", [&] { planner->SetName("PLANNER"); }, true},
        {"the order", [&] { planner->SetComponentIndex(1); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // Both are taken afresh before each change, so a case is measured against the one before
        // it and not against the start.
        const QStringList outline = Document.Outline();
        const size_t digest = Document.OutlineDigest();
        c.Change();
        EXPECT_EQ(Document.Outline() != outline, c.OutlineChanges);
        EXPECT_EQ(Document.OutlineDigest() != digest, c.OutlineChanges);
    }
}

TEST_F(DocumentFiles, WhatIsNoRegularFileIsRefusedAtOnce)
{
    const QString fifo = Dir.filePath("pipe.dfm");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Reading /dev/zero never ends, and opening a pipe that has no writer blocks, so the kind of
    // file has to be found out before it is opened for reading.
    for (const QString& name : {QStringLiteral("/dev/zero"), Dir.path(), fifo}) {
        try {
            Document.Open(name);
            ADD_FAILURE() << "opened " << name.toStdString();
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message().contains("not a regular file")) << e.Message().toStdString();
        }
    }
    const QString huge = Dir.filePath("huge.dfm");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This is a regular file, refused for its size: 300 << 20 is 314572800 bytes, set with resize
    // so that the test need not write them.
    ASSERT_TRUE(file.resize(qint64(300) << 20));
    file.close();
    EXPECT_THROW(Document.Open(huge), EReadError);
}

// A form of `groups` times the demo's mix.
QByteArray GeneratedForm(int groups)
{
    // Each group has four components: planner, item source, data source and data set. Each of the
    // first three names the one after it, so the links point forward to components that have not
    // been read yet.
    QByteArray text = "object IWForm1: TIWAppForm\n";
    for (int i = 0; i < groups; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += "  object WebPlanner" + n + ": TKOBWebPlanner\n    Left = " + QByteArray::number(8 + i % 40) +
                "\n    Header.Caption = 'Week " + n + "'\n    ItemSource = ItemSource" + n +
                "\n    Items = <\n      item\n        Caption = 'Stand-up'\n      end>\n  end\n"
                "  object ItemSource" + n + ": TKOBDBItemSource\n    DataSource = DataSource" + n +
                "\n    KeyField = 'Id'\n  end\n"
                "  object DataSource" + n + ": TDataSource\n    DataSet = Appointments" + n + "\n  end\n"
                "  object Appointments" + n + ": TSQLiteDataSet\n    DatabaseName = 'demo.db'\n"
                "    TableName = 'Appointments'\n  end\n";
    }
    return text + "end\n";
}

// Whether the document's kept text is the form: read back, it writes the
// same text as the form does.
void ExpectTheStateTextIsTheForm(const TDesignDocument& document)
{
    TDesignDocument read;
    // The text is read into a document of its own, so the check leaves the tested one and its undo
    // steps alone.
    read.Recover(document.StateText(), document.FileName());
    ASSERT_EQ(WriteComponent(read.Root()), WriteComponent(document.Root()));
}

TEST_F(DocumentFiles, ValuesWrittenThroughTheInspectorKeepTheUndoTextTrueThroughEveryOtherChange)
{
    const QString form = Dir.filePath("generated.dfm");
    QFile file(form);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Twelve groups of four make 48 components, the number that the random choices below count on.
    file.write(GeneratedForm(12));
    file.close();
    TDesignerSession session{QString()};
    TDesignDocument& document = session.Document();
    session.Open(form);
    const QByteArray opened = WriteComponent(document.Root());
    // The fixed seed gives the same sequence on every run, so a failing step can be repeated.
    QRandomGenerator random(20261223);
    const auto any = [&](const char* kind) {
        return QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(random.bounded(12));
    };
    // A link to an item source the form has, under whatever name it has now.
    const auto anySource = [&] {
        // Draws among all 48 components until it meets an item source, which is one in four. A
        // name made from a number would not do, as one source may have been renamed; without any
        // source the loop would not end.
        const TComponent* source = nullptr;
        while (!source) source = dynamic_cast<const TKOBDBItemSource*>(document.Root()->Components(random.bounded(48)));
        return source->Name();
    };
    // Sixty steps go through the ten kinds of change six times, mixing values set through the
    // session with changes made directly on the document.
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const String planner = any("WebPlanner");
        switch (step % 10) {
        case 0: session.SelectPaths({planner}); session.SetValue("Left", IntToStr(random.bounded(400))); break;
        case 1: session.SelectPaths({planner + ".Header"}); session.SetValue("Caption", "Week " + IntToStr(step)); break;
        case 2: session.SelectPaths({planner + ".Items[0]"}); session.SetValue("Caption", "It's " + IntToStr(step)); break;
        case 3: session.SelectPaths({planner}); session.SetValue("ItemSource", anySource()); break;
        case 4: session.SelectPaths({any("Appointments")}); session.SetValue("DatabaseName", "other.db"); break;
        // Both draws can give the same planner, so a selection that names one component twice is
        // covered too.
        case 5: session.SelectPaths({planner, any("WebPlanner")}); session.SetValue("Top", IntToStr(step)); break;
        case 6:
            // Skipped while a component already has the name, since a second one could not take
            // it.
            if (document.Root()->FindComponent("Renamed")) break;
            session.SelectPaths({anySource()});
            // Planners refer to their item source by name, so the rename has to reach their lines
            // in the kept text as well.
            session.SetValue("Name", "Renamed");
            break;
        case 7: document.SetBounds({{document.Root()->FindComponent(planner), QRect(step, step, 200, 100)}}); break;
        case 8: document.BringToFront({document.Root()->FindComponent(planner)}); break;
        case 9: document.Undo(); break;
        }
        // Compared after every single step, so the first change that lets the kept text and the
        // form drift apart is the one reported.
        ExpectTheStateTextIsTheForm(document);
    }
    // Every step back lands on what the form was.
    while (document.CanUndo()) document.Undo();
    EXPECT_EQ(WriteComponent(document.Root()), opened);
    ExpectTheStateTextIsTheForm(document);
}

TEST_F(DocumentFiles, UndoOfAValueGivesTheSameObjectsTheirValuesBack)
{
    TDesignerSession session{QString()};
    TDesignDocument& document = session.Document();
    document.Open(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.dfm"));
    auto* planner = dynamic_cast<TKOBWebPlanner*>(document.Find("WebPlanner1"));
    ASSERT_NE(planner, nullptr);
    // The planner and this item are kept as plain pointers through all that follows; undo and redo
    // of values must change these objects and not build new ones.
    TPlannerItem* item = planner->Items()->Items(0);
    const QByteArray before = WriteComponent(document.Root());
    session.SelectPaths({"WebPlanner1.Items[0]"});
    session.SetValue("Caption", "Moved");
    session.SelectPaths({"WebPlanner1.Header"});
    session.SetValue("Height", "30");
    document.SetBounds({{planner, QRect(40, 50, 300, 200)}});
    // Three undos match the three changes above: the caption, the header's height and the bounds.
    for (int step = 0; step < 3; ++step) document.Undo();
    // Whatever points at the planner, its parts or its items (an open Items
    // editor, the inspector) goes on pointing at the live ones.
    EXPECT_EQ(document.Find("WebPlanner1"), planner);
    EXPECT_EQ(planner->Items()->Items(0), item);
    EXPECT_EQ(WriteComponent(document.Root()), before);
    for (int step = 0; step < 3; ++step) document.Redo();
    EXPECT_EQ(document.Find("WebPlanner1"), planner);
    // Read through the old pointer, so the redo must have reached the same item.
    EXPECT_EQ(item->Caption, "Moved");
    EXPECT_EQ(planner->Left, 40);
    ExpectTheStateTextIsTheForm(document);
}

TEST_F(DocumentFiles, TheDemoAndALargeFormAreWrittenBackByteForByte)
{
    // Beside each other, so that the demo's database name stays as it is.
    const QString demo = Dir.filePath("demo.dfm");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.dfm"), demo));
    const QString large = Dir.filePath("large.dfm");
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 750 groups of four make the 3000 components counted at the end, when the large form is the
    // one still open.
    file.write(GeneratedForm(750));
    file.close();
    // Written as the platform writes them, they come back as they are.
    for (const QString& form : {demo, large}) {
        Document.Open(form);
        // The second form is saved over the first one's copy, so nothing of the earlier file may
        // remain.
        const QString copy = Dir.filePath("copy.dfm");
        Document.Save(copy);
        EXPECT_EQ(Contents(copy), Contents(form)) << form.toStdString();
    }
    EXPECT_EQ(Document.Root()->ComponentCount(), 3000);
}

TEST_F(DocumentFiles, ACollectionIndexOutOfRangeIsNoItem)
{
    TKOBWebPlanner* planner = AddPlanner("WebPlanner1");
    planner->Items()->Add();
    EXPECT_NE(Document.Find("WebPlanner1.Items[0]"), nullptr);
    // Index 1 is one past the only item. 4294967296 is 2 to the power of 32 and would become 0 if
    // cut to 32 bits, which would wrongly find Items[0]; the last index does not fit into 32 bits
    // either.
    for (const char* path : {"WebPlanner1.Items[1]", "WebPlanner1.Items[4294967296]", "WebPlanner1.Items[99999999999]"})
        EXPECT_EQ(Document.Find(path), nullptr) << path;
}

} // namespace
