#pragma once
// Persistent objects and components: a component frees the components it owns.

#include "host/vcl/Objects.h"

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

class TComponent : public TPersistent {
    ZYRPLAN_DECLARE_CLASS(TComponent)

public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    const String& Name() const { return FName; }
    void SetName(const String& name);

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(size_t(index)); }
    TComponent* FindComponent(const String& name) const;

private:
    TComponent* FOwner;
    String FName;
    std::vector<TComponent*> FComponents;
};
