/*
 * Operates the user interface from code: reads values, enters text, sends mouse and key events,
 * selects cells and pages, and takes pixels and pictures. Where several kinds of widget are
 * accepted, the host control behind the widget is tried first and plain Qt classes after it. Mouse
 * and key events go straight to the widget with sendEvent, so its handlers have run when the call
 * returns. A widget that cannot do what is asked raises EInvalidOperation with its name.
 */
#include "designer/UiActions.h"

#include "host/vcl/Application.h"
#include "host/vcl/ComCtrls.h"
#include "host/vcl/Grids.h"
#include "host/vcl/StdCtrls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWindow>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

namespace {

// Null both for a widget without a control and for a control of another class, so callers can try
// one class after the other.
template <class T> T* ControlAs(QWidget* widget) { return dynamic_cast<T*>(ControlOfWidget(widget)); }

// The name a script knows the control by.
String NameOf(QWidget* widget)
{
    if (const TControl* control = ControlOfWidget(widget); control && !control->Name().isEmpty()) return control->Name();
    return widget->objectName();
}

// The point is in the widget's own coordinates. button is the one that caused the event, held are
// those down after it.
void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

String ControlValue(QWidget* widget)
{
    if (auto* edit = ControlAs<TEdit>(widget)) return edit->Text();
    if (auto* track = ControlAs<TTrackBar>(widget)) return IntToStr(track->Position());
    if (auto* pages = ControlAs<TPageControl>(widget)) return IntToStr(pages->ActivePageIndex());
    if (auto* status = ControlAs<TStatusBar>(widget)) return status->SimpleText();
    if (auto* grid = ControlAs<TDrawGrid>(widget)) return QStringLiteral("%1,%2").arg(grid->Col()).arg(grid->Row());
    // Has to come after the classes above: it accepts every control, and would answer with the
    // caption where a text or position is wanted.
    if (TControl* control = ControlOfWidget(widget)) return control->Caption();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        // Items A and B read as "A | B"; an empty list gives an empty string.
        return items.join(QStringLiteral(" | "));
    }
    throw EInvalidOperation(QStringLiteral("The control %1 has no value to read").arg(NameOf(widget)));
}

void TypeText(QWidget* widget, const String& text)
{
    if (auto* edit = ControlAs<TEdit>(widget)) {
        Dispatch([edit, &text] { edit->SetText(text); });
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // Replaces the whole text without key events; a QLineEdit then emits textChanged but not
        // textEdited.
        line->setText(text);
        return;
    }
    throw EInvalidOperation(QStringLiteral("The control %1 takes no text").arg(NameOf(widget)));
}

void Click(QWidget* widget, QPoint at, Qt::MouseButton button)
{
    Send(widget, QEvent::MouseButtonPress, at, button, button);
    // The released button is no longer among those held, as Qt reports it.
    Send(widget, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

void Mouse(QWidget* widget, QEvent::Type type, QPoint at, bool held)
{
    // A move is caused by no button, so whether the left one is down shows only in the held
    // buttons. A press counts as held whatever the caller passes; a release or a move follows
    // held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress || held ? Qt::LeftButton : Qt::NoButton;
    Send(widget, type, at, button, buttons);
}

void Drag(QWidget* widget, QPoint from, QPoint to)
{
    // Several moves, so that a handler sees the drag under way and not just its end. From (0,0) to
    // (80,40) they go to (10,5), (20,10) and so on; the eighth is exactly the target.
    constexpr int steps = 8;
    Send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        Send(widget, QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    Send(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void SelectGridCell(QWidget* widget, int col, int row)
{
    if (auto* grid = ControlAs<TDrawGrid>(widget)) {
        Dispatch([grid, col, row] { grid->SelectCell(col, row); });
        return;
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // A list has rows only, so col is ignored.
        list->setCurrentRow(row);
        return;
    }
    throw EInvalidOperation(QStringLiteral("The control %1 has no cells").arg(NameOf(widget)));
}

void SelectPage(QWidget* widget, int index)
{
    auto* pages = ControlAs<TPageControl>(widget);
    if (!pages) throw EInvalidOperation(QStringLiteral("The control %1 has no pages").arg(NameOf(widget)));
    pages->SetActivePageIndex(index);
    // Lets events waiting after the page change be handled before the caller goes on.
    QApplication::processEvents();
}

int32_t PixelAt(QWidget* widget, QPoint at)
{
    auto* painted = ControlAs<TPaintedControl>(widget);
    const QImage picture = painted ? painted->Picture() : widget->grab().toImage();
    // Tested first, because QImage has no valid pixel outside its rectangle.
    if (!picture.rect().contains(at))
        throw EInvalidOperation(QStringLiteral("(%1,%2) is outside %3").arg(at.x()).arg(at.y()).arg(NameOf(widget)));
    const QRgb rgb = picture.pixel(at);
    // Red is in the lowest byte, unlike in QRgb: pure red gives 255, pure blue 16711680.
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

void PressKey(QWidget* window, const String& key)
{
    const int code = SameText(key, QStringLiteral("ENTER"))    ? Qt::Key_Return
                     : SameText(key, QStringLiteral("ESCAPE")) ? Qt::Key_Escape
                                                               : 0;
    if (!code) throw EInvalidOperation(QStringLiteral("Unknown key %1: ENTER or ESCAPE").arg(key));
    // As typed: to the focused control, which passes on what it does not use.
    QWidget* focused = QApplication::focusWidget();
    // Focus may be nowhere or in another window; the key then goes to the given window itself.
    QWidget* target = focused && focused->window() == window ? focused : window;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void SaveSnapshot(QWidget* widget, const String& fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // Handles pending events first, so that the picture shows their result. The image format
    // follows from the file name's suffix.
    QApplication::processEvents();
    if (!widget->grab().save(fileName)) throw EWriteError(QStringLiteral("Cannot write %1").arg(fileName));
}

void WaitUntilShown(QWidget* window)
{
    QElapsedTimer waited;
    waited.start();
    // The window has no handle until its native window exists. After 2 seconds the wait ends
    // without an error, so returning does not prove that the window is exposed.
    while ((!window->windowHandle() || !window->windowHandle()->isExposed()) && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
}
