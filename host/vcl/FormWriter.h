#pragma once
// Writes a component and the components it owns in the text form format that
// the form reader reads back to the same values. A child's property that
// still has the value a new component of its class has is left out.

#include "host/vcl/Components.h"

#include <QByteArray>

QByteArray WriteComponent(const TComponent* root);
// The blocks of some of the root's components, as a copy to the clipboard
// holds them, for ReadComponentsInto.
QByteArray WriteComponents(const TComponent* root, const std::vector<const TComponent*>& components);
// One of the root's components as its block inside WriteComponent's text of
// the root holds it, indented as there.
QByteArray WriteChildBlock(const TComponent* root, const TComponent* child);
// A text as the format quotes it: 'it''s', control characters and every
// character outside ASCII as #nn codes, so that the file is pure ASCII.
String QuoteFormString(const String& text);
// A floating-point value as the format writes it: "1.5", "2.0", "1E-20".
String FormFloatText(long double value);
