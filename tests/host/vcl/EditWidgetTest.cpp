// An edit draws its unfocused text itself, in its line edit or in its place
// before it has one: it must look exactly as the line edit would have drawn
// it, and hand everything else to the line edit.

#include "host/vcl/ClassicStyle.h"
#include "host/vcl/EditHolder.h"
#include "host/vcl/EditWidget.h"

#include <QApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Ours and Qt's edit side by side, alike in all but their class, an edit's
// place with the same text, and a third edit that holds the focus; shown
// with the text. The place centres its text, as the platform's edit does.
struct SideBySide {
    explicit SideBySide(const char* text, Qt::Alignment vertical = Qt::AlignVCenter)
    {
        int x = 0;
        for (QWidget* widget : {static_cast<QWidget*>(&Ours), static_cast<QWidget*>(&Theirs),
                                static_cast<QWidget*>(&Focus), static_cast<QWidget*>(&Place)}) {
            widget->setParent(&Window);
            UseClassicStyle(widget);
            widget->setGeometry(x, 0, 61, 21);
            x += 70;
        }
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&Ours), &Theirs, &Focus}) {
            edit->setAlignment(Qt::AlignLeft | vertical);
            edit->setText(QString::fromUtf8(text));
        }
        Place.ShowText(QString::fromUtf8(text));
    }
    // Shows the window with the focus away from ours; false if it never showed.
    bool Show()
    {
        Window.show();
        if (!QTest::qWaitForWindowExposed(&Window)) return false;
        Focus.setFocus();
        QApplication::processEvents();
        return !Ours.hasFocus();
    }
    QImage Screen() const { return Window.screen()->grabWindow(Window.winId()).toImage(); }

    QWidget Window;
    TEditWidget Ours;
    QLineEdit Theirs;
    QLineEdit Focus;
    TEditHolder Place;
};

struct ShownCase {
    const char* Name;
    const char* Text;
    Qt::Alignment Vertical;
    bool Enabled = true;
    // Whether the place needs its line edit to show the text.
    bool NeedsLineEdit = false;
    // A font of the edits' own, in pixels; 0 for the application's.
    int PixelSize = 0;
};

class EditShows : public ::testing::TestWithParam<ShownCase> {};

TEST_P(EditShows, WhatTheLineEditWouldShow)
{
    const ShownCase c = GetParam();
    SideBySide edits(c.Text, c.Vertical);
    for (QWidget* edit : {static_cast<QWidget*>(&edits.Ours), static_cast<QWidget*>(&edits.Theirs),
                          static_cast<QWidget*>(&edits.Place)}) {
        edit->setEnabled(c.Enabled);
        if (c.PixelSize) {
            QFont font = edit->font();
            font.setPixelSize(c.PixelSize);
            edit->setFont(font);
        }
    }
    ASSERT_TRUE(edits.Show());
    // On the screen, as first drawn; then drawn again from what was kept.
    const QImage screen = edits.Screen();
    EXPECT_EQ(screen.copy(edits.Ours.geometry()), screen.copy(edits.Theirs.geometry()));
    if (c.Vertical == Qt::AlignVCenter) {
        EXPECT_EQ(screen.copy(edits.Place.geometry()), screen.copy(edits.Theirs.geometry()));
    }
    for (int time = 0; time < 2; ++time) {
        const QImage theirs = edits.Theirs.grab().toImage();
        EXPECT_EQ(edits.Ours.grab().toImage(), theirs) << "time " << time;
        if (c.Vertical != Qt::AlignVCenter) continue;
        EXPECT_EQ(edits.Place.grab().toImage(), theirs) << "place, time " << time;
        EXPECT_EQ(edits.Place.MadeLineEdit() != nullptr, c.NeedsLineEdit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditShows,
    ::testing::Values(ShownCase{"Digits", "255", Qt::AlignVCenter}, ShownCase{"Zero", "0", Qt::AlignVCenter},
                      ShownCase{"Words", "Hue: 12", Qt::AlignVCenter}, ShownCase{"Top", "128", Qt::AlignTop},
                      ShownCase{"Bottom", "128", Qt::AlignBottom},
                      ShownCase{"Disabled", "77", Qt::AlignVCenter, false}, ShownCase{"Empty", "", Qt::AlignVCenter},
                      ShownCase{"OwnFont", "191", Qt::AlignVCenter, true, false, 15},
                      ShownCase{"TooLong", "a text longer than the box", Qt::AlignVCenter, true, true},
                      ShownCase{"NotAscii", "\xC3\x84pfel", Qt::AlignVCenter, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

struct ChangeCase {
    const char* Name;
    const char* Before;
    const char* After;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.Name; }

class EditChanges : public ::testing::TestWithParam<ChangeCase> {};

// A text given by code repaints what changed: what is on the screen then must
// be what a line edit given the same text shows, with nothing of the old text left.
TEST_P(EditChanges, ToWhatTheLineEditWouldShow)
{
    const ChangeCase c = GetParam();
    SideBySide edits(c.Before);
    ASSERT_TRUE(edits.Show());
    edits.Ours.ShowText(QString::fromUtf8(c.After));
    edits.Place.ShowText(QString::fromUtf8(c.After));
    edits.Theirs.setText(QString::fromUtf8(c.After));
    QApplication::processEvents();
    const QImage screen = edits.Screen();
    EXPECT_EQ(screen.copy(edits.Ours.geometry()), screen.copy(edits.Theirs.geometry()));
    EXPECT_EQ(screen.copy(edits.Place.geometry()), screen.copy(edits.Theirs.geometry()));
}

// A widget lying over part of the edit keeps its pixels when the edit's text
// changes under it.
TEST(EditWidget, AChangedTextLeavesWhatCoversTheEdit)
{
    SideBySide edits("12");
    std::vector<std::unique_ptr<QWidget>> covers;
    for (QWidget* edit : {static_cast<QWidget*>(&edits.Ours), static_cast<QWidget*>(&edits.Theirs),
                          static_cast<QWidget*>(&edits.Place)}) {
        auto& cover = covers.emplace_back(std::make_unique<QWidget>(&edits.Window));
        cover->setAutoFillBackground(true);
        cover->setPalette(QPalette(Qt::red));
        cover->setGeometry(edit->x() + 6, edit->y() + 4, 10, 12);
    }
    ASSERT_TRUE(edits.Show());
    edits.Ours.ShowText(QStringLiteral("888"));
    edits.Place.ShowText(QStringLiteral("888"));
    edits.Theirs.setText(QStringLiteral("888"));
    QApplication::processEvents();
    const QImage screen = edits.Screen();
    EXPECT_EQ(screen.pixelColor(covers[0]->geometry().center()), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(covers[2]->geometry().center()), QColor(Qt::red));
    EXPECT_EQ(screen.copy(edits.Ours.geometry()), screen.copy(edits.Theirs.geometry()));
    EXPECT_EQ(screen.copy(edits.Place.geometry()), screen.copy(edits.Theirs.geometry()));
}

// An edit painted whole again copies the look it drew before in the same
// state: each look, the second time round too, is the line edit's.
TEST(EditWidget, AnEditPaintedWholeAgainLooksAsTheLineEditInEachLook)
{
    SideBySide edits("128");
    ASSERT_TRUE(edits.Show());
    // Each look: what it does to an edit, given how that edit takes a text.
    using TLook = std::function<void(QWidget&, const std::function<void(const QString&)>&)>;
    const std::vector<TLook> looks = {
        [](QWidget& e, auto&) { e.setPalette(QPalette()); },
        [](QWidget& e, auto&) {
            QPalette bevel;
            bevel.setColor(QPalette::Dark, Qt::red);
            e.setPalette(bevel);
        },
        [](QWidget& e, auto&) {
            QPalette yellow;
            yellow.setColor(QPalette::Base, Qt::yellow);
            e.setPalette(yellow);
        },
        [](QWidget& e, auto&) { e.setEnabled(false); },
        [](QWidget& e, auto&) { e.setEnabled(true); },
        [](QWidget&, auto& setText) { setText(QStringLiteral("42")); },
        [](QWidget&, auto& setText) { setText(QStringLiteral("128")); },
    };
    const auto lineEditText = [](QLineEdit& e) { return [&e](const QString& text) { e.setText(text); }; };
    const std::vector<std::pair<QWidget*, std::function<void(const QString&)>>> shown = {
        {&edits.Ours, lineEditText(edits.Ours)},
        {&edits.Theirs, lineEditText(edits.Theirs)},
        {&edits.Place, [&edits](const QString& text) { edits.Place.ShowText(text); }},
    };
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < looks.size(); ++i) {
            for (const auto& [edit, setText] : shown) {
                looks[i](*edit, setText);
                edit->update();
            }
            QApplication::processEvents();
            const QImage screen = edits.Screen();
            EXPECT_EQ(screen.copy(edits.Ours.geometry()), screen.copy(edits.Theirs.geometry()))
                << "look " << i << " round " << round;
            EXPECT_EQ(screen.copy(edits.Place.geometry()), screen.copy(edits.Theirs.geometry()))
                << "place, look " << i << " round " << round;
        }
    EXPECT_EQ(edits.Place.MadeLineEdit(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Texts, EditChanges,
                         ::testing::Values(ChangeCase{"Shorter", "255", "7"}, ChangeCase{"Longer", "7", "240"},
                                           ChangeCase{"ToTooLong", "12", "a text longer than the box"},
                                           ChangeCase{"FromTooLong", "a text longer than the box", "12"},
                                           ChangeCase{"ToNotAscii", "12", "\xC3\x84pfel"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

TEST(ClassicStyle, AnEditIsASunkenTwoPixelBevelAroundItsBase)
{
    QLineEdit edit;
    UseClassicStyle(&edit);
    edit.resize(40, 20);
    const QImage shown = edit.grab().toImage();
    const QPalette& pal = edit.palette();
    const auto at = [&shown](int x, int y) { return shown.pixel(x, y) | 0xFF000000u; };
    // The outer ring: dark at the top and left, light at the bottom and right.
    EXPECT_EQ(at(0, 0), pal.dark().color().rgb());
    EXPECT_EQ(at(0, 18), pal.dark().color().rgb());
    EXPECT_EQ(at(39, 0), pal.light().color().rgb());
    EXPECT_EQ(at(0, 19), pal.light().color().rgb());
    // The inner ring: shadow, then midlight.
    EXPECT_EQ(at(1, 1), pal.shadow().color().rgb());
    EXPECT_EQ(at(37, 1), pal.shadow().color().rgb());
    EXPECT_EQ(at(38, 1), pal.midlight().color().rgb());
    EXPECT_EQ(at(1, 18), pal.midlight().color().rgb());
    EXPECT_EQ(at(2, 2), pal.base().color().rgb());
    EXPECT_EQ(at(37, 17), pal.base().color().rgb());
}

} // namespace

namespace {

// A character typed into an edit is the edit's, even where a window has a
// shortcut on that key; a read-only edit leaves the key to the shortcut.
TEST(EditWidget, ACharacterTypedIsTheEditsUnlessItIsReadOnly)
{
    for (const bool readOnly : {false, true}) {
        QWidget window;
        TEditWidget edit;
        edit.setParent(&window);
        edit.setReadOnly(readOnly);
        int shortcuts = 0;
        QShortcut shortcut(QKeySequence(Qt::Key_5), &window);
        QObject::connect(&shortcut, &QShortcut::activated, [&shortcuts] { ++shortcuts; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        edit.setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        EXPECT_EQ(edit.text(), readOnly ? "" : "57") << (readOnly ? "read-only" : "editable");
        EXPECT_EQ(shortcuts, readOnly ? 1 : 0) << (readOnly ? "read-only" : "editable");
    }
}

} // namespace

namespace {

// A window that notes the keys its edit lets through, with shortcuts on a
// digit and on Select All.
class TKeyWindow : public QWidget {
public:
    std::vector<int> Passed;
    int Shortcuts = 0;

    explicit TKeyWindow(QLineEdit& edit)
    {
        edit.setParent(this);
        for (const QKeySequence& keys : {QKeySequence(Qt::Key_5), QKeySequence(QKeySequence::SelectAll)}) {
            auto* shortcut = new QShortcut(keys, this);
            QObject::connect(shortcut, &QShortcut::activated, [this] { ++Shortcuts; });
        }
    }

protected:
    void keyPressEvent(QKeyEvent* event) override { Passed.push_back(event->key()); }
};

// What typing left in an edit, and around it.
struct TTyped {
    QString Text, Selected;
    int Cursor = 0, Edits = 0, Shortcuts = 0;
    std::vector<int> Passed;
    QString AfterUndo;

    bool operator==(const TTyped&) const = default;
};

void PrintTo(const TTyped& t, std::ostream* os)
{
    *os << '"' << t.Text.toStdString() << "\" selected \"" << t.Selected.toStdString() << "\" cursor " << t.Cursor
        << " edits " << t.Edits << " shortcuts " << t.Shortcuts << " passed " << t.Passed.size() << " undone \""
        << t.AfterUndo.toStdString() << '"';
}

struct TypingCase {
    const char* Name;
    std::function<void(QLineEdit&)> Setup;
    std::function<void()> Keys;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.Name; }

// The keys go to whatever has the focus, as a person's would.
QWidget* Focused() { return QApplication::focusWidget(); }

TTyped Type(QLineEdit& edit, const TypingCase& c)
{
    TKeyWindow window(edit);
    edit.setText(QStringLiteral("12"));
    c.Setup(edit);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        ADD_FAILURE() << "the window never showed";
        return {};
    }
    window.activateWindow();
    edit.setFocus();
    int edits = 0;
    QObject::connect(&edit, &QLineEdit::textEdited, [&edits] { ++edits; });
    c.Keys();
    TTyped typed{edit.text(), edit.selectedText(), edit.cursorPosition(), edits, window.Shortcuts, window.Passed, {}};
    QTest::keyClick(Focused(), Qt::Key_Z, Qt::ControlModifier);
    typed.AfterUndo = edit.text();
    edit.setParent(nullptr);
    return typed;
}

class EditTyping : public ::testing::TestWithParam<TypingCase> {};

// Typed keys do to the edit, its undo and its window what they do to a line edit.
TEST_P(EditTyping, AsInALineEdit)
{
    TEditWidget ours;
    QLineEdit theirs;
    const TTyped expected = Type(theirs, GetParam());
    EXPECT_EQ(Type(ours, GetParam()), expected);
}

const auto None = [](QLineEdit&) {};

void SelectAllThenType(const char* text)
{
    QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focused(), QString::fromLatin1(text));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditTyping,
    ::testing::Values(
        TypingCase{"Digits", None, [] { QTest::keyClicks(Focused(), QStringLiteral("345")); }},
        TypingCase{"OverASelection", None, [] { SelectAllThenType("250"); }},
        TypingCase{"ShiftedAndSpace", None, [] { QTest::keyClicks(Focused(), QStringLiteral("A b!")); }},
        TypingCase{"ModifiersAlone", None,
                   [] {
                       for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_CapsLock})
                           QTest::keyClick(Focused(), key);
                   }},
        TypingCase{"ControlWithADigit", None, [] { QTest::keyClick(Focused(), Qt::Key_5, Qt::ControlModifier); }},
        TypingCase{"BackspaceAndArrows", None,
                   [] {
                       QTest::keyClick(Focused(), Qt::Key_Backspace);
                       QTest::keyClick(Focused(), Qt::Key_Left);
                       QTest::keyClicks(Focused(), QStringLiteral("9"));
                   }},
        TypingCase{"Validated", [](QLineEdit& e) { e.setValidator(new QIntValidator(0, 255, &e)); },
                   [] { SelectAllThenType("3x00"); }},
        TypingCase{"MaximumLength", [](QLineEdit& e) { e.setMaxLength(3); },
                   [] { QTest::keyClicks(Focused(), QStringLiteral("3456")); }},
        TypingCase{"Masked", [](QLineEdit& e) { e.setInputMask(QStringLiteral("999")); },
                   [] { SelectAllThenType("7a8"); }},
        TypingCase{"ReadOnly", [](QLineEdit& e) { e.setReadOnly(true); }, [] { SelectAllThenType("58"); }},
        TypingCase{"Password", [](QLineEdit& e) { e.setEchoMode(QLineEdit::PasswordEchoOnEdit); },
                   [] { QTest::keyClicks(Focused(), QStringLiteral("77")); }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

// A click into an edit's place puts the caret where a click into a line edit
// would, and the keys then go in there.
TEST(EditHolder, AClickMakesTheLineEditWithTheCaretWhereTheClickWas)
{
    for (const int x : {4, 13, 40}) {
        SideBySide edits("12345");
        ASSERT_TRUE(edits.Show());
        ASSERT_EQ(edits.Place.MadeLineEdit(), nullptr);
        edits.Window.activateWindow();
        QTest::mouseClick(&edits.Theirs, Qt::LeftButton, {}, QPoint(x, 10));
        QTest::mouseClick(&edits.Place, Qt::LeftButton, {}, QPoint(x, 10));
        QLineEdit* line = edits.Place.MadeLineEdit();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), line);
        EXPECT_EQ(line->cursorPosition(), edits.Theirs.cursorPosition()) << "at " << x;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        EXPECT_EQ(edits.Place.ShownText(), QString(QStringLiteral("12345")).insert(edits.Theirs.cursorPosition(), '9'));
    }
}

// Tab and Shift+Tab pass through an edit's place as through a line edit:
// into it with its text selected, and out of it either way.
TEST(EditHolder, TabAndShiftTabPassThroughItsPlace)
{
    QWidget window;
    QLineEdit before, after;
    TEditHolder place;
    place.ShowText(QStringLiteral("77"));
    for (QWidget* w : {static_cast<QWidget*>(&before), static_cast<QWidget*>(&place), static_cast<QWidget*>(&after)})
        w->setParent(&window);
    place.move(0, 30);
    after.move(0, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before.setFocus();
    QStringList walked;
    const auto step = [&walked](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        walked << QApplication::focusWidget()->objectName();
    };
    before.setObjectName("before");
    after.setObjectName("after");
    step(Qt::NoModifier);
    ASSERT_NE(place.MadeLineEdit(), nullptr);
    place.MadeLineEdit()->setObjectName("place");
    walked.back() = QApplication::focusWidget()->objectName();
    EXPECT_EQ(place.MadeLineEdit()->selectedText(), "77");
    step(Qt::NoModifier);
    step(Qt::ShiftModifier);
    step(Qt::ShiftModifier);
    EXPECT_EQ(walked, QStringList({"place", "after", "place", "before"}));
}

} // namespace
