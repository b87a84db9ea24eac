/*
 * Takes component trees through the text form of layouts in both directions: components built in
 * code or read from text are written out, read again and compared, both as text and as values. The
 * Registered fixture puts the classes that layouts name into the registry and takes them out again
 * around each of its tests, since the reader creates components by class name. Small stream
 * classes defined here give the reader and writer lists of texts, a floating-point value and a
 * list of mixed values. The error tests read broken layouts and compare the whole message,
 * including the source name and the line.
 */
#include "tests/host/vcl/TestForm.h"

#include "host/runtime/KOBWebPlanner.h"
#include "host/vcl/Application.h"
#include "host/vcl/ClassRegistry.h"
#include "host/vcl/FormReader.h"
#include "host/vcl/FormWriter.h"
#include "host/vcl/Published.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Reads the layout embedded as a Qt resource. A failed open is recorded but does not stop the
// function, so the caller then gets an empty array and the reader raises its error for an empty
// layout.
QByteArray TestLayout()
{
    QFile file(":/unit_tests/TTESTFORM");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// A root that only holds components, as the designer's forms do.
class TStreamRoot : public TForm {
    ZYRPLAN_DECLARE_CLASS(TStreamRoot)

public:
    using TForm::TForm;
};
// With no publishing function the class adds nothing to what TForm publishes, so the properties
// the error cases set, such as Caption and Left, are found through the ancestors.
ZYRPLAN_IMPLEMENT_CLASS(TStreamRoot, TForm, nullptr)

// A root with no properties of its own, and a component with a list of texts
// and a floating-point value, for the syntax of real form files.
class TStreamBox : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TStreamBox)

public:
    using TComponent::TComponent;
};
ZYRPLAN_IMPLEMENT_CLASS(TStreamBox, TComponent, nullptr)

class TStreamParts : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TStreamParts)

public:
    using TComponent::TComponent;
    // The list stays owned by the component, and there is no setter: a reader has to fill this
    // object in place rather than hand over another one.
    TStrings* Lines() const { return FLines.get(); }
    // A part still at 1 is written without a Scale line. The fragments that set only Lines or
    // Points depend on this to come back unchanged.
    long double Scale = 1;
    // Kept as read, whatever kinds of value it holds.
    std::vector<TListValue> Points;
    // Points is not published, so it reaches the layout only through this hook: one function takes
    // the values read, the other supplies those to write. The last argument says whether there is
    // anything to write, which keeps an empty list out of the text.
    void DefineProperties(TFiler& filer) override
    {
        filer.DefineListProperty(
            "Points", [this](const std::vector<TListValue>& values) { Points = values; }, [this] { return Points; },
            !Points.empty());
    }

private:
    std::unique_ptr<TStrings> FLines = std::make_unique<TStrings>();
};
void PublishParts(TMetaClass& meta)
{
    meta.Publish(PublishedObj("Lines", &TStreamParts::Lines));
    meta.Publish(PublishedFloat("Scale", &TStreamParts::Scale));
}
ZYRPLAN_IMPLEMENT_CLASS(TStreamParts, TComponent, &PublishParts)

struct Registered : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so registration and removal bracket every
    // test that uses it.
    Registered()
    {
        RegisterFormClass<TTestForm>();
        RegisterFormClass<TStreamRoot>();
        RegisterComponentClass<TKOBWebPlanner>();
        RegisterComponentClass<TKOBDBItemSource>();
        RegisterComponentClass<TDataSource>();
        RegisterComponentClass<TStreamBox>();
        RegisterComponentClass<TStreamParts>();
    }
    ~Registered() override
    {
        // This list has to name the same classes as the constructor. A class added only there
        // would stay registered for the tests that run afterwards.
        for (TClass c : {TTestForm::StaticClass(), TStreamRoot::StaticClass(), TKOBWebPlanner::StaticClass(),
                         TKOBDBItemSource::StaticClass(), TDataSource::StaticClass(), TStreamBox::StaticClass(),
                         TStreamParts::StaticClass()})
            UnregisterComponentClass(c);
    }
};

TEST_F(Registered, WhatTheWriterWritesReadsBackToTheSameValues)
{
    const TOwned<TTestForm> form = NewForm<TTestForm>(Application);
    // The text holds an apostrophe and a tab, so both kinds of character that cannot stand plainly
    // between quotes have to survive the trip.
    form->Edit1->SetText("it's\tthere");
    form->Grid1->SetColCount(7);
    const QByteArray written = WriteComponent(form.get());
    const TOwned<TComponent> copy = ReadRootComponent(written, "written");
    // Comparing the two texts shows any property that reading lost or changed. A property the
    // writer left out both times would go unnoticed, which is why single values are checked as
    // well.
    EXPECT_EQ(WriteComponent(copy.get()).toStdString(), written.toStdString());
    auto* again = CheckedCast<TTestForm>(copy.get());
    EXPECT_EQ(again->Edit1->Text(), "it's\tthere");
    EXPECT_EQ(again->Grid1->ColCount(), 7);
    // Parent and active page are compared with the copy's own Sheet1, so a reference that still
    // led to the original form would fail here.
    EXPECT_EQ(again->Grid1->Parent(), again->Sheet1);
    EXPECT_EQ(again->Pages->ActivePage(), again->Sheet1);
    // The handler is compared by name, the form in which a layout holds an event.
    EXPECT_EQ(again->ButtonCancel->EventHandlerName("OnClick"), "ButtonCancelClick");
    // An apostrophe may be written as the code #39 or doubled inside the quotes; both spell the
    // same caption, so either passes.
    EXPECT_TRUE(written.contains("Caption = 'Test '#39'form'#39") || written.contains("Caption = 'Test ''form'''"));
    // Values a new component has anyway are left out.
    EXPECT_FALSE(written.contains("FixedCols"));
}

TEST_F(Registered, PlannerDesignsWithReferencesAndCollectionsRoundTrip)
{
    // The root has no owner and is freed by its TOwned. The components below are created with the
    // root as owner and go away with it, so plain pointers to them are enough.
    const TOwned<TStreamRoot> root(new TStreamRoot(nullptr));
    root->SetName("Form1");
    auto* source = new TDataSource(root.get());
    source->SetName("DataSource1");
    auto* items = new TKOBDBItemSource(root.get());
    items->SetName("ItemSource1");
    items->SetDataSource(source);
    items->KeyField = "Id";
    auto* planner = new TKOBWebPlanner(root.get());
    planner->SetName("Planner1");
    planner->SetItemSource(items);
    planner->Header()->Color = RGB(255, 0, 0);
    planner->Header()->Caption = "Week 52";
    // The first item sets only its caption and the second only its start time, so the checks below
    // would notice items that were merged or swapped.
    planner->Items()->Add()->Caption = "Standup";
    planner->Items()->Add()->StartTime = 9;

    const QByteArray written = WriteComponent(root.get());
    // The header writes its colour with a web name. The same value, 255, is clRed among the host's
    // colour names, so the choice of name depends on the type of the property.
    EXPECT_TRUE(written.contains("Header.Color = clWebRed")) << written.toStdString();
    const TOwned<TComponent> copy = ReadRootComponent(written, "design");
    auto* planner2 = CheckedCast<TKOBWebPlanner>(copy->FindComponent("Planner1"));
    // This has to be an ASSERT because the next lines dereference the pointer. The count of items
    // is asserted below for the same reason.
    ASSERT_NE(planner2->ItemSource(), nullptr);
    // The data source is looked up in the copy, which proves that the reference was resolved by
    // name among the components just read.
    EXPECT_EQ(planner2->ItemSource()->GetDataSource(), copy->FindComponent("DataSource1"));
    EXPECT_EQ(planner2->ItemSource()->KeyField, "Id");
    EXPECT_EQ(planner2->Header()->Caption, "Week 52");
    ASSERT_EQ(planner2->Items()->Count(), 2);
    EXPECT_EQ(planner2->Items()->Items(0)->Caption, "Standup");
    EXPECT_EQ(planner2->Items()->Items(1)->StartTime, 9);
    EXPECT_EQ(WriteComponent(copy.get()), written);
}

// Plain characters stand in quotes and the others follow as decimal codes outside them, with no
// separator: a, CR, LF, b becomes 'a'#13#10'b'. An empty text is still a pair of quotes, while a
// text made only of codes has none. U+1F600 takes two UTF-16 units in a QString but has to come
// out as the single code 128512.
TEST(QuoteFormString, QuotesAndCodesWhatNeedsIt)
{
    EXPECT_EQ(QuoteFormString(""), "''");
    EXPECT_EQ(QuoteFormString("it's"), "'it''s'");
    EXPECT_EQ(QuoteFormString("a\r\nb"), "'a'#13#10'b'");
    EXPECT_EQ(QuoteFormString("\t"), "#9");
    // Outside ASCII, by code point: the file stays pure ASCII.
    EXPECT_EQ(QuoteFormString(QString::fromUtf8("caf\u00E9 \u20AC\U0001F600")), "'caf'#233' '#8364#128512");
}

// One layout and the text expected when it is written back. Name only labels failures.
struct Fragment {
    const char* Name;
    const char* Text;
    const char* Written = nullptr; // null: written back exactly as read
};

// Syntax from real form files: each read onto the object model and written back.
TEST_F(Registered, RealFormSyntaxReadsAndWritesBackTheSameText)
{
    // Entries with a third text show where writing settles on one spelling. 'a' + 'b' is joined
    // into a single item while the 'c' beside it starts a new one, 2.5e3 comes back as 2500.0, the
    // integer 3 as 3.0, and a leading byte-order mark is dropped. The remaining entries have to
    // return character for character, including inherited and inline, child positions and a
    // component without a name.
    const Fragment fragments[] = {
        {"StringList", "object F: TStreamBox\n  object M: TStreamParts\n    Lines.Strings = (\n      'first'\n"
                       "      'caf'#233)\n  end\nend\n"},
        {"JoinedListText", "object F: TStreamBox\n  object M: TStreamParts\n    Lines.Strings = ( 'a' + 'b' 'c' )\n"
                           "  end\nend\n",
         "object F: TStreamBox\n  object M: TStreamParts\n    Lines.Strings = (\n      'ab'\n      'c')\n  end\nend\n"},
        {"Float", "object F: TStreamBox\n  object M: TStreamParts\n    Scale = 1.5\n  end\nend\n"},
        {"NegativeFloat", "object F: TStreamBox\n  object M: TStreamParts\n    Scale = -0.25\n  end\nend\n"},
        {"Exponent", "object F: TStreamBox\n  object M: TStreamParts\n    Scale = 1E-20\n  end\nend\n"},
        {"ExponentAsFixed", "object F: TStreamBox\n  object M: TStreamParts\n    Scale = 2.5e3\n  end\nend\n",
         "object F: TStreamBox\n  object M: TStreamParts\n    Scale = 2500.0\n  end\nend\n"},
        {"IntegerIntoFloat", "object F: TStreamBox\n  object M: TStreamParts\n    Scale = 3\n  end\nend\n",
         "object F: TStreamBox\n  object M: TStreamParts\n    Scale = 3.0\n  end\nend\n"},
        {"InheritedAndInline", "inherited F: TStreamBox\n  inline M: TStreamParts\n  end\n"
                               "  inherited N: TStreamParts\n  end\nend\n"},
        {"ListOfEveryKind", "object F: TStreamBox\n  object M: TStreamParts\n    Points = (\n      97.89\n      -40\n"
                            "      'QQQ'\n      True\n      clRed\n      [a, b]\n      []\n      {0A1B}\n      (\n"
                            "        1\n        (\n          'x'))\n      ())\n  end\nend\n"},
        {"ChildPosition", "inherited F: TStreamBox\n  object M: TStreamParts [2]\n  end\n"
                          "  inherited N: TStreamParts [0]\n  end\nend\n"},
        {"Nameless", "object F: TStreamBox\n  object TStreamParts\n    Scale = 2.0\n  end\nend\n"},
        {"ByteOrderMark", "\xEF\xBB\xBFobject F: TStreamBox\nend\n", "object F: TStreamBox\nend\n"},
    };
    for (const Fragment& f : fragments) {
        // The comparisons below do not print which fragment they belong to, so the trace adds its
        // name to a failure.
        SCOPED_TRACE(f.Name);
        const TOwned<TComponent> root = ReadRootComponent(f.Text, "fragment");
        const QByteArray written = WriteComponent(root.get());
        EXPECT_EQ(written.toStdString(), std::string(f.Written ? f.Written : f.Text));
        // And what is written reads back to the same text again.
        EXPECT_EQ(WriteComponent(ReadRootComponent(written, "again").get()), written);
    }
    // Index 0 has to remain the StringList entry. This looks at the values themselves, proving
    // that #233 was decoded to a character and not merely carried through as text.
    const TOwned<TComponent> root = ReadRootComponent(fragments[0].Text, "fragment");
    auto* parts = CheckedCast<TStreamParts>(root->FindComponent("M"));
    EXPECT_EQ(parts->Lines()->Lines, QStringList({"first", QString::fromUtf8("caf\u00E9")}));
}

// A broken layout and the message it must raise. Message leaves out the source name, which the
// test puts in front.
struct Malformed {
    const char* Layout;
    const char* Message;
};

TEST_F(Registered, MalformedLayoutsRaiseANamedErrorAtTheirLine)
{
    // Several cases sit on either side of a limit. 99999999999 fits 64 bits but not the property,
    // so the value is invalid, while twenty nines already fail as a number; -$FFFFFFFF and
    // -$8000000000000001 form the same pair below zero. Child position 2147483648 is one above the
    // largest 32-bit int. {0A1} has three hex digits and so ends in half a byte. A fault found at
    // the end of the text is reported on the line where the text ends, as for the object that is
    // never closed.
    const Malformed cases[] = {
        {"", "line 1: Expected 'object' but found ''"},
        {"object F: TStreamRoot\n", "line 2: Unterminated object F"},
        {"object F: TNoSuchClass\nend", "line 1: Class TNoSuchClass not found"},
        {"object F: TStreamRoot\n  Bogus = 1\nend", "line 2: Property Bogus does not exist in TStreamRoot"},
        {"object F: TStreamRoot\n  Caption = 12\nend", "line 2: Invalid value for property Caption"},
        {"object F: TStreamRoot\n  ClientWidth = 'wide'\nend", "line 2: Invalid value for property ClientWidth"},
        {"object F: TStreamRoot\n  BorderStyle = bsWobbly\nend", "line 2: Invalid value for property BorderStyle"},
        {"object F: TStreamRoot\n  OnCreate = NoSuchMethod\nend", "line 2: Method NoSuchMethod not found in TStreamRoot"},
        {"object F: TStreamRoot\n  Caption = 'open\nend", "line 2: Unterminated string"},
        {"object F: TStreamRoot\n  Left = 99999999999\nend", "line 2: Invalid value for property Left"},
        {"object F: TStreamRoot\n  Left = 99999999999999999999\nend", "line 2: Number out of range"},
        {"object F: TStreamRoot\n  Left = 1.5\nend", "line 2: Invalid value for property Left"},
        {"object F: TStreamRoot\n  Left = 1.\nend", "line 2: Invalid number"},
        {"object F: TStreamRoot\n  Left = 1e\nend", "line 2: Invalid number"},
        {"object F: TStreamRoot\n  Caption = 'caf\xE9'\nend", "line 2: The text is not valid UTF-8"},
        {"object F: TStreamRoot\n  Caption = ( 'a' 'b' )\nend", "line 2: Invalid value for property Caption"},
        {"object F: TStreamRoot\n  Caption = ( 'a' \nend", "line 3: Unterminated list"},
        {"object F: TStreamRoot\n  Caption = ( <item end> )\nend", "line 2: A collection cannot be an item of a list"},
        {"object F: TStreamRoot\n  object M: TStreamParts\n    Lines.Strings = ( 'a' 2.5 )\n  end\nend",
         "line 3: Invalid value for property Lines.Strings: A list of texts was expected"},
        {"object F: TStreamRoot\n  Left = -$FFFFFFFF\nend", "line 2: Invalid value for property Left"},
        {"object F: TStreamRoot\n  Left = -$8000000000000001\nend", "line 2: Number out of range"},
        {"object F: TStreamRoot\n  12 = 3\nend", "line 2: Expected a property name but found '12'"},
        {"object F: TStreamRoot\n  Left = = 2.5\nend", "line 2: Expected a value but found '='"},
        {"object F: TStreamRoot\n  object B: TButton [1.5]\n  end\nend", "line 2: Expected a child position but found '1.5'"},
        {"object F: TStreamRoot\n  object B: TButton [2147483648]\n  end\nend",
         "line 2: Child position 2147483648 is out of range"},
        {"object F: TStreamRoot\n  object G: TStreamRoot\n  end\nend", "line 2: A form cannot hold a TStreamRoot"},
        {"object F: TStreamRoot\n  object G: TForm\n  end\nend", "line 2: A form cannot hold a TForm"},
        {"object F: TStreamRoot\n  inherited B: TButton\n  end\nend", "line 2: B is inherited, but F has no ancestor"},
        {"object F: TStreamRoot\n  object A.B: TButton\n  end\nend", "line 2: 'A.B' is not a valid component name"},
        {"object F: TStreamRoot\n  object f: TButton\n  end\nend", "line 2: A component named f already exists"},
        {"object F: TStreamRoot\n  object B: TButton [x]\n  end\nend", "line 2: Expected a child position but found 'x'"},
        {"object F: TStreamRoot\n  Font.Data = {00}\nend", "line 2: Property Data does not exist in TFont"},
        {"object F: TStreamRoot\n  Font.Bogus = 1\nend", "line 2: Property Bogus does not exist in TFont"},
        {"object F: TStreamRoot\n  Caption.X = 1\nend", "line 2: Property Caption has no properties of its own"},
        {"object F: TStreamRoot\n  object B: TButton\n    Anchors = [akUp]\n  end\nend",
         "line 3: Invalid value for property Anchors: akUp is not an element of TAnchors"},
        {"object F: TStreamRoot\n  object P: TKOBWebPlanner\n    ItemSource = Nobody\n  end\nend",
         "line 3: Component Nobody not found for ItemSource"},
        {"object F: TStreamRoot\n  object A: TButton\n  end\n  object A: TLabel\n  end\nend",
         "line 4: A component named A already exists"},
        {"object F: TStreamRoot\nend\nend", "line 3: Text after the end of the layout"},
        {"object F: TStreamRoot\n  Caption = @\nend", "line 2: Invalid character #64"},
        {"object F: TStreamRoot\n  Caption = {0A1}\nend", "line 2: Invalid binary data"},
        {"object F: TTestForm\nend", "line 1: The layout is for TTestForm, not TStreamRoot"},
    };
    for (const Malformed& c : cases) {
        const TOwned<TStreamRoot> root(new TStreamRoot(nullptr));
        try {
            // This layout is wrong only for a given root. ReadRootComponent would create the
            // registered TTestForm that the text names, whereas ReadComponent fills the
            // TStreamRoot passed in and has to refuse another class.
            if (QByteArray(c.Layout).contains("TTestForm"))
                ReadComponent(root.get(), c.Layout, "layout.dfm");
            else
                ReadRootComponent(c.Layout, "layout.dfm");
            // Reached only when the read raised nothing. An exception of another type is not
            // caught here and fails the test through GoogleTest.
            ADD_FAILURE() << "no error for: " << c.Layout;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message().toStdString(), std::string("layout.dfm ") + c.Message) << c.Layout;
        }
    }
    // A form class's layout, split once and kept, reports each fault as a text read once does.
    const auto fault = [](const std::function<void(TComponent*)>& read) {
        // Each read gets a fresh root, so nothing left by a failed read can influence the next. A
        // read that finishes yields "no error", which makes a reader that accepts the text differ
        // from one that refuses it.
        const TOwned<TStreamRoot> root(new TStreamRoot(nullptr));
        try {
            read(root.get());
        } catch (const EReadError& e) {
            return e.Message().toStdString();
        }
        return std::string("no error");
    };
    for (const Malformed& c : cases) {
        const QByteArray text(c.Layout);
        // The second round reads a text that has been read before, so the kept layout has to give
        // the same message as the first pass. Both sides fill an existing root, which is why they
        // are compared with each other and not with the table.
        for (int twice = 0; twice < 2; ++twice)
            EXPECT_EQ(fault([&](TComponent* r) { ReadComponentLayout(r, text, [&] { return text; }, "layout.dfm"); }),
                      fault([&](TComponent* r) { ReadComponent(r, text, "layout.dfm"); }))
                << c.Layout;
    }
}

// A finding of the round-trip fuzzer: a U+FEFF in a text is a character,
// not a byte-order mark, whether written as #65279 or as its UTF-8 bytes.
TEST_F(Registered, AZeroWidthNoBreakSpaceInATextIsKept)
{
    // The first item starts with the code; the second has the raw UTF-8 bytes followed by the
    // code, so both spellings occur and a dropped character would change the length.
    const QByteArray written = "object F: TStreamBox\n  object M: TStreamParts\n    Lines.Strings = (\n"
                               "      #65279'a'\n      '\xEF\xBB\xBF'#65279)\n  end\nend\n";
    const TOwned<TComponent> root = ReadRootComponent(written, "bom");
    const QString bom(QChar(0xFEFF));
    EXPECT_EQ(CheckedCast<TStreamParts>(root->FindComponent("M"))->Lines()->Lines, QStringList({bom + "a", bom + bom}));
    // The new text is not compared with the input, because the raw bytes come back as #65279. It
    // only has to stay the same from here on.
    const QByteArray again = WriteComponent(root.get());
    EXPECT_EQ(WriteComponent(ReadRootComponent(again, "again").get()), again);
    EXPECT_TRUE(again.contains("#65279'a'"));
}

TEST_F(Registered, DeepNestingIsRefusedInsteadOfExhaustingTheStack)
{
    QByteArray layout = "object F: TStreamRoot\n";
    // No object is closed, so every line goes one level deeper. The names P0 to P499 differ, which
    // keeps a duplicate name from being the reason for the error.
    for (int i = 0; i < 500; ++i) layout += "object P" + QByteArray::number(i) + ": TPageControl\n";
    EXPECT_THROW(ReadRootComponent(layout, "deep"), EReadError);
}

TEST_F(Registered, TheTestLayoutReadsAsARoot)
{
    // The root's class is taken from the layout itself, and CheckedCast raises if that is not a
    // TTestForm.
    const TOwned<TComponent> form = ReadRootComponent(TestLayout(), "TTESTFORM");
    EXPECT_EQ(CheckedCast<TTestForm>(form.get())->Grid1->RowCount(), 2);
}

} // namespace

namespace {

// The fuzzer's first finding: every control leaked its event filter. Under the
// sanitizer build this test fails again should anything a layout creates leak.
TEST_F(Registered, AControlRichLayoutReadsAndGoesAwayWithoutLeaks)
{
    // ActivePage, ItemSource and DataSource each name a component that appears further down, so
    // references can be resolved only once the components they name exist.
    const QByteArray layout = "object F: TStreamRoot\n"
                              "  object P: TPageControl\n    ActivePage = S\n"
                              "    object S: TTabSheet\n      object G: TDrawGrid\n        Options = [goVertLine]\n"
                              "      end\n    end\n  end\n"
                              "  object E: TEdit\n  end\n  object L: TLabel\n    Caption = 'x'#13'y'\n  end\n"
                              "  object Planner1: TKOBWebPlanner\n    Header.Color = clWebRed\n    ItemSource = I\n"
                              "    Items = <\n      item\n        Caption = 'a'\n      end>\n  end\n"
                              "  object I: TKOBDBItemSource\n    DataSource = D\n  end\n  object D: TDataSource\n  end\n"
                              "end\n";
    const TOwned<TComponent> root = ReadRootComponent(layout, "fuzz-seed");
    EXPECT_EQ(root->ComponentCount(), 8);
}

} // namespace
