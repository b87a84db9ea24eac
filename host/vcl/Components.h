#pragma once
// Persistent objects and components: a component frees the components it owns.

#include "host/vcl/Objects.h"

#include <memory>
#include <utility>
#include <vector>

class TPersistent : public TObject {
    ZYRPLAN_DECLARE_CLASS(TPersistent)

public:
    // Copies the source's contents; a null source is handed to AssignTo of
    // nobody, so classes that accept "no source" override Assign.
    virtual void Assign(const TPersistent* source);

protected:
    virtual void AssignTo(TPersistent* dest) const;
};

enum class TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TComponent)

public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    // Links this component and `other` so that whichever goes first tells the
    // other through Notification(..., opRemove): references between
    // components never dangle.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    TComponent* Owner() const { return FOwner; }
    const String& Name() const { return FName; }
    void SetName(const String& name);

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(size_t(index)); }
    TComponent* FindComponent(const String& name) const;

    // Runs just before the component is freed, while every part of it is
    // still alive; TFree and an owner freeing its components call it.
    virtual void BeforeDestruction() {}
    // The form reader has set every property read for this component.
    virtual void Loaded() {}

    // The name of the published method bound to an event by the form reader,
    // kept so that the form writer can write it back.
    String EventHandlerName(const String& event) const;
    void SetEventHandlerName(const String& event, const String& handler);

protected:
    virtual void Notification(TComponent* component, TOperation operation);

    // A reference to another component, kept free-notified; a class's
    // Notification forgets it when that component goes away.
    template <class T> void SetReference(T*& field, T* value)
    {
        if (value == field) return;
        RemoveFreeNotification(field);
        field = value;
        FreeNotification(field);
    }
    template <class T> static void ForgetReference(T*& field, const TComponent* gone, TOperation operation)
    {
        if (operation == TOperation::opRemove && static_cast<const TComponent*>(field) == gone) field = nullptr;
    }

private:
    TComponent* FOwner;
    String FName;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::vector<std::pair<String, String>> FEventHandlers;
};

// Frees a component the way the platform does: BeforeDestruction, then delete.
struct TFree {
    void operator()(TComponent* component) const
    {
        if (!component) return;
        component->BeforeDestruction();
        delete component;
    }
};
template <class T> using TOwned = std::unique_ptr<T, TFree>;
