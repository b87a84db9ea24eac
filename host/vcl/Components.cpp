/*
 * Keeps components in a tree of owners and copies contents between persistent objects. A component
 * joins its owner's list when constructed and the owner's name index when SetName first succeeds;
 * its destructor tells the linked components, frees the owned ones and then leaves both.
 * FindComponent relies on that index, so the list, the index and FName have to change together.
 * Free notifications are links held on both sides, made and removed in pairs.
 */
#include "host/vcl/Components.h"

#include "host/vcl/Published.h"

#include <algorithm>

ZYRPLAN_IMPLEMENT_CLASS(TPersistent, TObject, nullptr)

void TPersistent::Assign(const TPersistent* source)
{
    // The source gets the say over how it is copied: a class that does not know the source's type
    // ends up in the source's AssignTo, which throws unless overridden. A null source throws here.
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EConvertError(QStringLiteral("Cannot assign a nil to a %1").arg(ClassName()));
}

void TPersistent::AssignTo(TPersistent* dest) const
{
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(ClassName(), dest->ClassName()));
}

namespace {
void PublishStrings(TMetaClass&) {}
} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TStrings, TPersistent, &PublishStrings)

void TStrings::Assign(const TPersistent* source)
{
    // A null source fails the cast too, and so ends in the inherited EConvertError.
    if (const auto* other = dynamic_cast<const TStrings*>(source)) {
        Lines = other->Lines;
        return;
    }
    TPersistent::Assign(source);
}

void TStrings::DefineProperties(TFiler& filer)
{
    filer.DefineListProperty(
        QStringLiteral("Strings"),
        [this](const std::vector<TListValue>& values) {
            // Gathered apart from Lines, so that a value of another kind throws with the old lines
            // still in place.
            QStringList lines;
            for (const TListValue& v : values) {
                if (v.Kind != TListValue::TKind::Text) throw EReadError(QStringLiteral("A list of texts was expected"));
                lines << v.Text;
            }
            Lines = lines;
        },
        [this] {
            std::vector<TListValue> values;
            for (const String& line : Lines) values.push_back(TListValue::OfText(line));
            return values;
        },
        !Lines.isEmpty());
}

void CheckComponentName(const String& name)
{
    const auto letter = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               c == QLatin1Char('_');
    };
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // The empty test comes first because front() needs a character. "Edit1" passes, "1Edit" fails
    // on its first character, and letters outside ASCII are refused.
    bool valid = !name.isEmpty() && letter(name.front());
    for (const QChar c : name) valid = valid && (letter(c) || digit(c));
    if (!valid) throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(name));
}

namespace {
void PublishComponent(TMetaClass& meta) { meta.Publish(PublishedStr("Name", &TComponent::Name, &TComponent::SetName)); }
} // namespace

ZYRPLAN_IMPLEMENT_CLASS(TComponent, TPersistent, &PublishComponent)

TComponent::TComponent(TComponent* owner) : FOwner(owner)
{
    if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        // Unlinked before the call, so that the list shrinks on each turn. The derived parts of
        // this component are already destroyed, so the receiver may compare the pointer but not
        // use the object as its former class.
        RemoveFreeNotification(other);
        other->Notification(this, TOperation::opRemove);
    }
    // Children detach themselves from FComponents as they go.
    while (!FComponents.empty()) TFree()(FComponents.back());
    if (FOwner) {
        // Owners free their components from the last: found at once from the back.
        auto& siblings = FOwner->FComponents;
        // base() points one past the element found. In a, b, c, finding b from the back gives a
        // base at c, and std::prev steps back to b.
        siblings.erase(std::prev(std::find(siblings.rbegin(), siblings.rend(), this).base()));
        if (!FName.isEmpty()) FOwner->FNames.remove(TNameKey{FName});
    }
}

void TComponent::FreeNotification(TComponent* other)
{
    if (!other || other == this) return;
    // Both lists change together, so looking in one of them is enough to keep a link from being
    // made twice.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), other) != FFreeNotifies.end()) return;
    FFreeNotifies.push_back(other);
    other->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other)
{
    if (!other) return;
    std::erase(FFreeNotifies, other);
    std::erase(other->FFreeNotifies, this);
}

void TComponent::Notification(TComponent*, TOperation) {}

String TComponent::EventHandlerName(const String& event) const
{
    for (const auto& [e, handler] : FEventHandlers)
        if (SameText(e, event)) return handler;
    return {};
}

void TComponent::SetEventHandlerName(const String& event, const String& handler)
{
    for (auto& [e, h] : FEventHandlers) {
        if (SameText(e, event)) {
            h = handler;
            return;
        }
    }
    FEventHandlers.emplace_back(event, handler);
}

int TComponent::ComponentIndex() const
{
    if (!FOwner) return -1;
    const auto& siblings = FOwner->FComponents;
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void TComponent::SetComponentIndex(int index)
{
    if (!FOwner) return;
    auto& siblings = FOwner->FComponents;
    const int from = ComponentIndex();
    const int to = std::clamp(index, 0, int(siblings.size()) - 1);
    if (from == to) return;
    // The insertion counts in the shortened list, which makes the target the final index: in a, b,
    // c, d, moving a to 2 leaves b, c, d and then gives b, c, a, d.
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, this);
}

void TComponent::SetName(const String& name)
{
    if (name == FName) return;
    CheckComponentName(name);
    // A change of case alone, "ok" to "OK", skips the search, which would find this very
    // component. Both checks throw before the index or FName is touched.
    if (!SameText(name, FName)) {
        const bool taken = (FOwner && (FOwner->FindComponent(name) || SameText(FOwner->Name(), name))) ||
                           FindComponent(name);
        if (taken) throw EComponentError(QStringLiteral("A component named %1 already exists").arg(name));
    }
    if (FOwner) {
        if (!FName.isEmpty()) FOwner->FNames.remove(TNameKey{FName});
        FOwner->FNames.insert(TNameKey{name}, this);
    }
    FName = name;
}

void TComponent::DefineProperties(TFiler& filer)
{
    if (ClassType()->FindProperty(QStringLiteral("Left"))) return;
    const bool placed = DesignLeft >= 0 && DesignTop >= 0;
    // Brings a 64-bit number into 0..1048576 before it is narrowed: -5 becomes 0 and 3000000
    // becomes 1048576.
    const auto coordinate = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, 0, 1 << 20)); };
    filer.DefineIntegerProperty(
        QStringLiteral("Left"), [this, coordinate](int64_t v) { DesignLeft = coordinate(v); },
        [this] { return int64_t(DesignLeft); }, placed);
    filer.DefineIntegerProperty(
        QStringLiteral("Top"), [this, coordinate](int64_t v) { DesignTop = coordinate(v); },
        [this] { return int64_t(DesignTop); }, placed);
}

size_t qHash(const TNameKey& key, size_t seed) noexcept
{
    // Folded as the case-insensitive comparison folds, so equal keys hash alike.
    size_t h = seed;
    for (const QChar c : key.Name) {
        const char16_t u = c.unicode();
        // ASCII capitals are folded by setting one bit, 'A' 0x41 to 'a' 0x61, which spares the
        // table lookup for the usual names.
        const char16_t folded = u < 0x80 ? ((u >= 'A' && u <= 'Z') ? char16_t(u | 0x20) : u) : QChar::toCaseFolded(u);
        h = h * 31 + folded;
    }
    return h;
}

TComponent* TComponent::FindComponent(const String& name) const
{
    // Searches the directly owned components only. An unnamed component is not in the index, and a
    // name not found gives null.
    return name.isEmpty() ? nullptr : FNames.value(TNameKey{name});
}
