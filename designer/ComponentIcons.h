#pragma once
// A small picture for each class the palette offers, drawn by the host: on
// the palette's buttons and for the form's non-visual components.

#include "host/rtl/SysUtils.h"

#include <QImage>

// The class's icon at the size asked for (square), sharp at the ratio given.
QImage ClassIcon(const String& className, int size, qreal devicePixelRatio = 1);
