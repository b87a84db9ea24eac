// An edit draws its unfocused text itself: it must look exactly as the line
// edit would have drawn it, and hand everything else to the line edit.

#include "host/vcl/ClassicStyle.h"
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

// Ours and Qt's edit side by side, alike in all but their class, and a third
// edit that holds the focus; shown with the text.
struct SideBySide {
    explicit SideBySide(const char* text, Qt::Alignment vertical = Qt::AlignVCenter)
    {
        int x = 0;
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&Ours), &Theirs, &Focus}) {
            edit->setParent(&Window);
            UseClassicStyle(edit);
            edit->setGeometry(x, 0, 61, 21);
            x += 70;
            edit->setAlignment(Qt::AlignLeft | vertical);
            edit->setText(QString::fromUtf8(text));
        }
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

    QWidget Window;
    TEditWidget Ours;
    QLineEdit Theirs;
    QLineEdit Focus;
};

struct ShownCase {
    const char* Name;
    const char* Text;
    Qt::Alignment Vertical;
    bool Enabled = true;
};

class EditShows : public ::testing::TestWithParam<ShownCase> {};

TEST_P(EditShows, WhatTheLineEditWouldShow)
{
    const ShownCase c = GetParam();
    SideBySide edits(c.Text, c.Vertical);
    edits.Ours.setEnabled(c.Enabled);
    edits.Theirs.setEnabled(c.Enabled);
    ASSERT_TRUE(edits.Show());
    EXPECT_EQ(edits.Ours.grab().toImage(), edits.Theirs.grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditShows,
    ::testing::Values(ShownCase{"Digits", "255", Qt::AlignVCenter}, ShownCase{"Zero", "0", Qt::AlignVCenter},
                      ShownCase{"Words", "Hue: 12", Qt::AlignVCenter}, ShownCase{"Top", "128", Qt::AlignTop},
                      ShownCase{"Bottom", "128", Qt::AlignBottom},
                      ShownCase{"Disabled", "77", Qt::AlignVCenter, false}, ShownCase{"Empty", "", Qt::AlignVCenter},
                      ShownCase{"TooLong", "a text longer than the box", Qt::AlignVCenter},
                      ShownCase{"NotAscii", "\xC3\x84pfel", Qt::AlignVCenter}),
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
    edits.Theirs.setText(QString::fromUtf8(c.After));
    QApplication::processEvents();
    const QImage screen = edits.Window.screen()->grabWindow(edits.Window.winId()).toImage();
    EXPECT_EQ(screen.copy(edits.Ours.geometry()), screen.copy(edits.Theirs.geometry()));
}

// A widget lying over part of the edit keeps its pixels when the edit's text
// changes under it.
TEST(EditWidget, AChangedTextLeavesWhatCoversTheEdit)
{
    SideBySide edits("12");
    std::vector<std::unique_ptr<QWidget>> covers;
    for (QLineEdit* edit : {static_cast<QLineEdit*>(&edits.Ours), static_cast<QLineEdit*>(&edits.Theirs)}) {
        auto& cover = covers.emplace_back(std::make_unique<QWidget>(&edits.Window));
        cover->setAutoFillBackground(true);
        cover->setPalette(QPalette(Qt::red));
        cover->setGeometry(edit->x() + 6, edit->y() + 4, 10, 12);
    }
    ASSERT_TRUE(edits.Show());
    edits.Ours.ShowText(QStringLiteral("888"));
    edits.Theirs.setText(QStringLiteral("888"));
    QApplication::processEvents();
    const QImage screen = edits.Window.screen()->grabWindow(edits.Window.winId()).toImage();
    EXPECT_EQ(screen.pixelColor(covers[0]->geometry().center()), QColor(Qt::red));
    EXPECT_EQ(screen.copy(edits.Ours.geometry()), screen.copy(edits.Theirs.geometry()));
}

// An edit painted whole again copies the look it drew before in the same
// state: each look, the second time round too, is the line edit's.
TEST(EditWidget, AnEditPaintedWholeAgainLooksAsTheLineEditInEachLook)
{
    SideBySide edits("128");
    ASSERT_TRUE(edits.Show());
    const std::vector<std::function<void(QLineEdit&)>> looks = {
        [](QLineEdit& e) { e.setPalette(QPalette()); },
        [](QLineEdit& e) {
            QPalette bevel;
            bevel.setColor(QPalette::Dark, Qt::red);
            e.setPalette(bevel);
        },
        [](QLineEdit& e) {
            QPalette yellow;
            yellow.setColor(QPalette::Base, Qt::yellow);
            e.setPalette(yellow);
        },
        [](QLineEdit& e) { e.setEnabled(false); },
        [](QLineEdit& e) { e.setEnabled(true); },
        [](QLineEdit& e) { e.setText(QStringLiteral("42")); },
        [](QLineEdit& e) { e.setText(QStringLiteral("128")); },
    };
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < looks.size(); ++i) {
            for (QLineEdit* edit : {static_cast<QLineEdit*>(&edits.Ours), static_cast<QLineEdit*>(&edits.Theirs)}) {
                looks[i](*edit);
                edit->update();
            }
            QApplication::processEvents();
            const QImage screen = edits.Window.screen()->grabWindow(edits.Window.winId()).toImage();
            EXPECT_EQ(screen.copy(edits.Ours.geometry()), screen.copy(edits.Theirs.geometry()))
                << "look " << i << " round " << round;
        }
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
