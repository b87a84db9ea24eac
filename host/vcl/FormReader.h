#pragma once
// Reads the text form format:
//
//   object Name: TClass               (or inherited / inline; Name: may be left
//                                        out; a child position [n] may follow)
//     Prop = 12 | -3 | $FF | 1.5E-3 | 'text'#13'more' | Ident | [a, b]
//          | <item ... end> | ( 'a' 'b' 1 ) | { 0A1B... }
//     Sub.Prop = value
//     object Child: TClass ... end
//   end
//
// A UTF-8 byte-order mark is skipped; text that is not UTF-8 is refused.
// Names that are no published property go to what the object defines to
// store (a picture's Data, a list's Strings, a component's Left and Top).
//
// Children are created by class name, owned by the root and placed in the
// enclosing control; events bind to the root's published methods by name;
// the root's published fields point at the children of their names. Any
// fault raises EReadError naming the source, the line and the name at fault.

#include "host/vcl/Components.h"

#include <QByteArray>

#include <functional>

// Reads into an existing root, whose class the layout must name.
void ReadComponent(TComponent* root, const QByteArray& text, const String& source);
// The same for a form class's own layout, which is read each time a form of
// the class is made: its text is split into tokens once. `stored` tells the
// layout apart (its bytes as stored, packed or not); `text` unpacks it.
void ReadComponentLayout(TComponent* root, const QByteArray& stored, const std::function<QByteArray()>& text,
                         const String& source);
// Creates the root by its class name, owned by `owner`, and reads into it.
TOwned<TComponent> ReadRootComponent(const QByteArray& text, const String& source, TComponent* owner = nullptr);
// Adds the objects of the text (blocks as copied from a form) to the root as
// new components of it. A name the root has taken is changed to a free one,
// and references among the new components follow the change; references to
// other components of the root stay, and references to components the root
// does not have are cleared, each named in clearedLinks as
// "Component.Property (Target)". On an error nothing is added.
std::vector<TComponent*> ReadComponentsInto(TComponent* root, const QByteArray& text, const String& source,
                                           QStringList* clearedLinks = nullptr);
// The first free name of the base and a number: "WebPlanner1", "WebPlanner2".
String FreeComponentName(const TComponent* root, const String& base);
