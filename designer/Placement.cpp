#include "designer/Placement.h"

namespace {

const TPropInfo* Coordinate(const TComponent* component, const String& name)
{
    const TPropInfo* prop = component->ClassType()->FindProperty(name);
    return prop && prop->GetOrd && prop->SetOrd ? prop : nullptr;
}

// Kept: a name made for each look-up would cost more than the look-up.
const String Left = QStringLiteral("Left"), Top = QStringLiteral("Top"), Width = QStringLiteral("Width"),
             Height = QStringLiteral("Height");

constexpr int IconRow = 400;
constexpr int IconPitch = IconSize + 60;

} // namespace

bool IsVisual(const TComponent* component)
{
    for (const String* name : {&Left, &Top, &Width, &Height})
        if (!Coordinate(component, *name)) return false;
    return true;
}

QRect DesignBounds(const TComponent* component, int index)
{
    if (IsVisual(component)) {
        const auto get = [component](const String& name) { return Coordinate(component, name)->GetOrd(*component); };
        return QRect(get(Left), get(Top), get(Width), get(Height));
    }
    if (component->DesignLeft >= 0 && component->DesignTop >= 0)
        return QRect(component->DesignLeft, component->DesignTop, IconSize, IconSize);
    return QRect(index * IconPitch, IconRow, IconSize, IconSize);
}

void SetDesignBounds(TComponent* component, const QRect& bounds)
{
    if (!IsVisual(component)) {
        component->DesignLeft = std::max(0, bounds.left());
        component->DesignTop = std::max(0, bounds.top());
        return;
    }
    const auto set = [component](const String& name, int value) { Coordinate(component, name)->SetOrd(*component, value); };
    set(Left, bounds.left());
    set(Top, bounds.top());
    set(Width, std::max(8, bounds.width()));
    set(Height, std::max(8, bounds.height()));
}
