// A button copies its whole look from a kept picture: it must look exactly
// as a push button drawing itself, in every state it can be in, on screen
// and when grabbed, over any background.

#include "host/vcl/ButtonWidget.h"
#include "host/vcl/ClassicStyle.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct ButtonCase {
    const char* Caption;
    QSize Size;
    bool Enabled = true;
    bool Default = false;
    bool Focused = false;
    bool Down = false;
};

// What the window shows of a widget, as it reaches the screen.
QImage OnScreen(QWidget* widget)
{
    QWidget* window = widget->window();
    const QRect place(widget->mapTo(window, QPoint()), widget->size());
    return window->screen()->grabWindow(window->winId()).toImage().copy(place);
}

TEST(ButtonLooks, AsAPushButtonDrawingItselfInEveryState)
{
    QWidget window;
    TButtonWidget ours;
    QPushButton theirs;
    int x = 10;
    for (QPushButton* button : {static_cast<QPushButton*>(&ours), &theirs}) {
        button->setParent(&window);
        UseClassicStyle(button);
        button->setAutoDefault(false);
        button->move(x, 40);
        x += 180;
    }
    window.resize(400, 120);
    window.setAutoFillBackground(true);
    // Away from the buttons: one under the mouse is drawn hovered.
    QCursor::setPos(window.mapToGlobal(QPoint(395, 115)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const ButtonCase cases[] = {
        {"OK", {75, 25}},
        {"&Cancel", {75, 25}},
        {"&OK", {75, 25}, true, true},
        {"&OK", {75, 25}, true, true, true},
        {"&Cancel", {75, 25}, true, false, true},
        {"&Cancel", {75, 25}, true, false, false, true},
        {"Add", {75, 25}, false},
        {"&Add", {75, 25}, false, true},
        {"", {75, 25}},
        {"A caption far wider than its button", {60, 14}},
        {"Add", {21, 9}, true, false, true},
        {"Add", {75, 25}},
    };
    for (const QColor& beneath : {QColor(212, 208, 200), QColor(Qt::magenta)}) {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, beneath);
        window.setPalette(palette);
        for (const ButtonCase& c : cases) {
            std::vector<QImage> shown, grabbed;
            for (QPushButton* button : {static_cast<QPushButton*>(&ours), &theirs}) {
                button->resize(c.Size);
                button->setText(QString::fromLatin1(c.Caption));
                button->setEnabled(c.Enabled);
                button->setDefault(c.Default);
                if (c.Focused) {
                    window.activateWindow();
                    button->setFocus(Qt::TabFocusReason);
                    ASSERT_TRUE(button->hasFocus());
                } else {
                    button->clearFocus();
                }
                // After the focus: a button losing it comes up.
                button->setDown(c.Down);
                QApplication::processEvents();
                ASSERT_FALSE(button->underMouse());
                shown.push_back(OnScreen(button));
                grabbed.push_back(button->grab().toImage());
            }
            const std::string name = std::string(c.Caption) + " on " + beneath.name().toStdString();
            EXPECT_EQ(shown[0], shown[1]) << name;
            EXPECT_EQ(grabbed[0], grabbed[1]) << name;
        }
    }
}

// A button partly covered draws only what shows: that is no look to keep.
TEST(ButtonLooks, PartlyCoveredAndUncoveredAsAPushButton)
{
    QWidget window;
    window.resize(300, 100);
    TButtonWidget ours;
    QPushButton theirs;
    std::vector<std::unique_ptr<QWidget>> covers;
    int x = 10;
    for (QPushButton* button : {static_cast<QPushButton*>(&ours), &theirs}) {
        button->setParent(&window);
        UseClassicStyle(button);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(QStringLiteral("Cover"));
        button->setGeometry(x, 40, 75, 25);
        auto& cover = covers.emplace_back(std::make_unique<QWidget>(&window));
        cover->setAutoFillBackground(true);
        cover->setPalette(QPalette(Qt::red));
        cover->setGeometry(x + 20, 45, 30, 10);
        x += 150;
    }
    QCursor::setPos(window.mapToGlobal(QPoint(295, 95)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    covers.clear();
    QApplication::processEvents();
    for (QPushButton* button : {static_cast<QPushButton*>(&ours), &theirs}) button->update();
    QApplication::processEvents();
    EXPECT_EQ(OnScreen(&ours), OnScreen(&theirs));
}

// What lies beneath a button, painted in a colour of its own (not its
// palette's, which the button's colours would follow).
class TBeneath : public QWidget {
public:
    using QWidget::QWidget;
    QColor Colour = Qt::red;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Colour); }
};

// A see-through face shows what lies beneath, which the button's colours
// do not tell: such a button draws itself each time.
TEST(ButtonLooks, WithASeeThroughFaceAsWhatLiesBeneathChanges)
{
    QWidget window;
    window.resize(300, 100);
    TBeneath beneath(&window);
    beneath.setGeometry(0, 0, 300, 100);
    TButtonWidget ours;
    QPushButton theirs;
    QPalette faint;
    faint.setColor(QPalette::Button, QColor(255, 255, 255, 96));
    int x = 10;
    for (QPushButton* button : {static_cast<QPushButton*>(&ours), &theirs}) {
        button->setParent(&beneath);
        UseClassicStyle(button);
        button->setAutoDefault(false);
        button->setPalette(faint);
        // Else the window gives the first of them the focus.
        button->setFocusPolicy(Qt::NoFocus);
        button->setText(QStringLiteral("OK"));
        button->setGeometry(x, 40, 75, 25);
        x += 150;
    }
    QCursor::setPos(window.mapToGlobal(QPoint(295, 95)));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const QColor& colour : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::red)}) {
        beneath.Colour = colour;
        beneath.update();
        QApplication::processEvents();
        EXPECT_EQ(OnScreen(&ours), OnScreen(&theirs)) << colour.name().toStdString();
    }
}

} // namespace
