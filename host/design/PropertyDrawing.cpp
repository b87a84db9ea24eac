/*
 * Draws each text one unit below the cell's top, names two units from the left edge and values
 * one; the list row ignores its selected flag.
 */
#include "host/design/PropertyDrawing.h"

#include "host/design/PropertyEditors.h"

void DefaultPropertyDrawName(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect)
{
    canvas->TextRect(rect, rect.Left + 2, rect.Top + 1, editor->GetName());
}

void DefaultPropertyDrawValue(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect)
{
    canvas->TextRect(rect, rect.Left + 1, rect.Top + 1, editor->GetVisualValue());
}

void DefaultPropertyListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool)
{
    canvas->TextRect(rect, rect.Left + 1, rect.Top + 1, value);
}
