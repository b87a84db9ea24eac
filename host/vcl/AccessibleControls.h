#pragma once
// The accessibility interfaces of the platform's controls, made by one
// factory: labelled edits, track bars, grids and pictures, labels, page
// tabs, containers and the status bar.

#include "host/rtl/SysUtils.h"

class QAccessibleInterface;
class QObject;
class QString;
class TDrawGrid;
class TLabel;
class TPageControl;

// The factory Qt asks for a control's widget; null for any other object.
QAccessibleInterface* PlatformInterface(const QString& key, QObject* object);
// The interfaces of what has no widget of its own.
QAccessibleInterface* LabelInterface(const TLabel& label);
QAccessibleInterface* CellInterface(TDrawGrid& grid, int row, int col);
QAccessibleInterface* TabInterface(TPageControl& pages, int index);
// A caption as it is read: without its '&' markers.
String WithoutAccelerators(String caption);
