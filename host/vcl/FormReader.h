#pragma once
// Reads the text form format:
//
//   object Name: TClass
//     Prop = 12 | -3 | $FF | 'text'#13'more' | Ident | [a, b] | <item ... end>
//     Sub.Prop = value
//     object Child: TClass ... end
//   end
//
// Children are created by class name, owned by the root and placed in the
// enclosing control; events bind to the root's published methods by name;
// the root's published fields point at the children of their names. Any
// fault raises EReadError naming the source, the line and the name at fault.

#include "host/vcl/Components.h"

#include <QByteArray>

// Reads into an existing root, whose class the layout must name.
void ReadComponent(TComponent* root, const QByteArray& text, const String& source);
// Creates the root by its class name, owned by `owner`, and reads into it.
TOwned<TComponent> ReadRootComponent(const QByteArray& text, const String& source, TComponent* owner = nullptr);
