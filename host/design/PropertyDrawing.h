#pragma once
// Interfaces through which an editor draws its own name cell, value cell and
// value-list rows, and the host's default drawing of each.

#include "host/vcl/Canvas.h"

class TPropertyEditor;

class ICustomPropertyDrawing {
public:
    virtual ~ICustomPropertyDrawing() = default;
    virtual void PropDrawName(TCanvas* canvas, const TRect& rect, bool selected) = 0;
    virtual void PropDrawValue(TCanvas* canvas, const TRect& rect, bool selected) = 0;
};

class ICustomPropertyListDrawing {
public:
    virtual ~ICustomPropertyListDrawing() = default;
    virtual void ListMeasureWidth(const String& value, TCanvas* canvas, int& width) = 0;
    virtual void ListMeasureHeight(const String& value, TCanvas* canvas, int& height) = 0;
    virtual void ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected) = 0;
};

// Text only, in the canvas's current brush and font, clipped to the rectangle.
void DefaultPropertyDrawName(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect);
void DefaultPropertyDrawValue(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect);
void DefaultPropertyListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected);
