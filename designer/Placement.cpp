/*
 * Decides whether a component has a rectangle of its own by looking up four published properties
 * by name, and uses DesignLeft and DesignTop when it has not. Reading and writing bounds go
 * through the same look-up, so both pick the same storage. Nothing is remembered per component:
 * each call looks the properties up again.
 */
#include "designer/Placement.h"

#include <array>
#include <optional>

namespace {

// Left, Top, Width and Height, each read and written, or nothing for a
// component without all four.
using TCoordinates = std::array<const TPropInfo*, 4>;

std::optional<TCoordinates> Coordinates(const TComponent* component)
{
    // Kept: a name made for each look-up would cost more than the look-up.
    static const String names[] = {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                                   QStringLiteral("Height")};
    TCoordinates found{};
    for (size_t i = 0; i < found.size(); ++i) {
        const TPropInfo* prop = component->ClassType()->FindProperty(names[i]);
        // One missing accessor turns the whole component into an icon, so callers can use all four
        // without checking.
        if (!prop || !prop->GetOrd || !prop->SetOrd) return std::nullopt;
        found[i] = prop;
    }
    return found;
}

constexpr int IconRow = 400;
constexpr int IconPitch = IconSize + 60;

} // namespace

bool IsVisual(const TComponent* component) { return Coordinates(component).has_value(); }

QRect DesignBounds(const TComponent* component, int index)
{
    if (const std::optional<TCoordinates> at = Coordinates(component)) {
        const auto get = [component, &at](size_t i) { return (*at)[i]->GetOrd(*component); };
        return QRect(get(0), get(1), get(2), get(3));
    }
    if (component->DesignLeft >= 0 && component->DesignTop >= 0)
        return QRect(component->DesignLeft, component->DesignTop, IconSize, IconSize);
    // Index 2 lands at 2 * 88 = 176, 400.
    return QRect(index * IconPitch, IconRow, IconSize, IconSize);
}

void SetDesignBounds(TComponent* component, const QRect& bounds)
{
    const std::optional<TCoordinates> at = Coordinates(component);
    if (!at) {
        // A negative value would read back as not placed, and the icon would jump to its slot in
        // the row.
        component->DesignLeft = std::max(0, bounds.left());
        component->DesignTop = std::max(0, bounds.top());
        return;
    }
    // A size below 8 is raised, so 3 by 20 is stored as 8 by 20; Left and Top may be negative.
    const auto set = [component, &at](size_t i, int value) { (*at)[i]->SetOrd(*component, value); };
    set(0, bounds.left());
    set(1, bounds.top());
    set(2, std::max(8, bounds.width()));
    set(3, std::max(8, bounds.height()));
}
