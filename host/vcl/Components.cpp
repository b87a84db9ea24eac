#include "host/vcl/Components.h"

#include "host/vcl/Published.h"

#include <algorithm>

ZYRPLAN_IMPLEMENT_CLASS(TPersistent, TObject, nullptr)

void TPersistent::Assign(const TPersistent* source)
{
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
        RemoveFreeNotification(other);
        other->Notification(this, TOperation::opRemove);
    }
    // Children detach themselves from FComponents as they go.
    while (!FComponents.empty()) TFree()(FComponents.back());
    if (FOwner) {
        auto& siblings = FOwner->FComponents;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
}

void TComponent::FreeNotification(TComponent* other)
{
    if (!other || other == this) return;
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

void TComponent::SetName(const String& name)
{
    if (SameText(name, FName)) {
        FName = name;
        return;
    }
    if (!name.isEmpty() && FOwner && FOwner->FindComponent(name))
        throw EInvalidOperation(QStringLiteral("A component named %1 already exists").arg(name));
    FName = name;
}

TComponent* TComponent::FindComponent(const String& name) const
{
    if (name.isEmpty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->Name(), name)) return c;
    return nullptr;
}
