/*
 * Walks the published properties of two objects of one class, once to compare their trees of parts
 * and once to carry values across. Both walks recurse only into class properties that have a
 * getter and no setter; one with a setter is treated as a link. CopyValues does not check shapes
 * itself, so SameShape has to have returned true first.
 */
#include "designer/ValueCopy.h"

#include "host/runtime/KOBPicture.h"
#include "host/vcl/Collections.h"

bool SameShape(const TObject& a, const TObject& b)
{
    if (a.ClassType() != b.ClassType()) return false;
    for (const TPropInfo* p : a.ClassType()->Properties()) {
        // A class property that can be set is a link, not a part, so what it points at does not
        // count towards the shape.
        if (p->PropType->Kind != TTypeKind::tkClass || !p->GetObj || p->SetObj) continue;
        const TObject* partA = p->GetObj(a);
        const TObject* partB = p->GetObj(b);
        // Two missing parts match, while a part missing on one side only makes the shapes differ.
        if (!partA || !partB) {
            if (partA != partB) return false;
            continue;
        }
        if (!SameShape(*partA, *partB)) return false;
        if (const auto* collection = ObjectAs<TCollection>(partA)) {
            const auto* other = ObjectAs<TCollection>(partB);
            if (collection->Count() != other->Count()) return false;
            for (int i = 0; i < collection->Count(); ++i)
                if (!SameShape(*collection->Items(i), *other->Items(i))) return false;
        }
    }
    return true;
}

void CopyValues(const TObject& from, TObject& to)
{
    auto* toComponent = ObjectAs<TComponent>(&to);
    const auto* fromComponent = ObjectAs<TComponent>(&from);
    for (const TPropInfo* p : from.ClassType()->Properties()) {
        // A component keeps its own name.
        if (fromComponent && SameText(p->Name, QStringLiteral("Name"))) continue;
        switch (p->PropType->Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet:
            if (p->GetOrd && p->SetOrd) p->SetOrd(to, p->GetOrd(from));
            break;
        case TTypeKind::tkString:
            if (p->GetStr && p->SetStr) p->SetStr(to, p->GetStr(from));
            break;
        case TTypeKind::tkFloat:
            if (p->GetFloat && p->SetFloat) p->SetFloat(to, p->GetFloat(from));
            break;
        case TTypeKind::tkMethod:
            if (toComponent && fromComponent)
                toComponent->SetEventHandlerName(p->Name, fromComponent->EventHandlerName(p->Name));
            break;
        case TTypeKind::tkClass: {
            if (!p->GetObj) break;
            if (p->SetObj) {
                // The setter gets the very object the source returns, null included; nothing is
                // walked or compared behind a link.
                p->SetObj(to, p->GetObj(from));
                break;
            }
            const TObject* fromPart = p->GetObj(from);
            TObject* toPart = p->GetObj(to);
            if (!fromPart || !toPart) break;
            if (auto* collection = ObjectAs<TCollection>(toPart)) {
                const auto* source = ObjectAs<TCollection>(fromPart);
                // Stops at the shorter collection: with 3 source items and 5 here, the first 3
                // take values and the last 2 keep theirs.
                for (int i = 0; i < collection->Count() && i < source->Count(); ++i)
                    CopyValues(*source->Items(i), *collection->Items(i));
            } else if (auto* picture = ObjectAs<TIPicture>(toPart))
                picture->Assign(ObjectAs<TPersistent>(fromPart));
            else
                CopyValues(*fromPart, *toPart);
            break;
        }
        }
    }
}
