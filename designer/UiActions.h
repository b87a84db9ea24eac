#pragma once
// What a script does to a control of an open window, as a user would.

#include "host/rtl/SysUtils.h"

#include <QEvent>
#include <QPoint>

class QWidget;

// Its text, caption, track-bar position, active page index or current cell.
String ControlValue(QWidget* widget);
// Sets the whole text at once: one change, one OnChange.
void TypeText(QWidget* widget, const String& text);
void Click(QWidget* widget, QPoint at, Qt::MouseButton button);
// A press, release or move of the left button at the point; `held` keeps the
// left button down during a move.
void Mouse(QWidget* widget, QEvent::Type type, QPoint at, bool held);
void Drag(QWidget* widget, QPoint from, QPoint to);
void SelectGridCell(QWidget* widget, int col, int row);
void SelectPage(QWidget* widget, int index);
// The colour of the pixel of the control's picture, 0x00BBGGRR.
int32_t PixelAt(QWidget* widget, QPoint at);
// ENTER or ESCAPE, to the window's focused control.
void PressKey(QWidget* window, const String& key);
void SaveSnapshot(QWidget* widget, const String& fileName);
// Lets Qt show and paint a window that has just opened, as it would before
// a person could act on it.
void WaitUntilShown(QWidget* window);
