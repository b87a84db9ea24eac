#pragma once
// The form being designed: its components, its file and whether it has
// changed since it was last saved.

#include "host/design/DesignIntf.h"
#include "host/vcl/Components.h"

#include <functional>
#include <vector>

class TDesignDocument : public IDesigner {
public:
    TDesignDocument();
    ~TDesignDocument() override;

    TComponent* Root() const { return FRoot.get(); }
    const String& FileName() const { return FFileName; }
    bool IsModified() const { return FModified; }

    // An empty form.
    void New();
    // Reads the form file; on an error the current form stays.
    void Open(const String& fileName);
    // Writes a temporary file and renames it over the old one: a failed save
    // leaves the old file as it was. Raises EWriteError naming the file.
    void Save(const String& fileName);

    // Objects by path: "WebPlanner1", "WebPlanner1.Header", "WebPlanner1.Items[0]".
    TPersistent* Find(const String& path) const;
    // "PATH: CLASS" for every component and nested part, in form order.
    QStringList Outline() const;

    void Modified() override;
    void SelectComponent(TPersistent* instance) override;

    // Told after every change notification, new form and selection request.
    std::function<void()> OnModified;
    std::function<void()> OnFormReplaced;
    std::function<void(TPersistent*)> OnSelect;

private:
    void Replace(TOwned<TComponent> root, const String& fileName);

    TOwned<TComponent> FRoot;
    String FFileName;
    bool FModified = false;
};

// The parts of an object worth listing: owned sub-objects and collection items.
void ForEachPart(TObject* object, const String& path, const std::function<void(const String&, TObject*)>& visit);
