/*
 * Ties together one form, the inspector over its selection, the recovery copy and the package
 * whose code supplies editors. Each change of the document is passed to the recovery copy, and a
 * replaced form empties the inspector. Opening, undoing, recovering and reloading first call
 * CheckNoEditorCall, which refuses while a TEditorCall lives. Undo, redo and reload note the
 * selection, do their work and then select again.
 */
#include "designer/Session.h"

#include "designer/DesignRoot.h"
#include "host/design/CollectionEditor.h"

#include <QRegularExpression>

#include <algorithm>

// FRecovery refers to FDocument, so FDocument must stay declared before it in the class.
TDesignerSession::TDesignerSession(String packageFile, String recoveryFolder)
    : FPackageFile(std::move(packageFile)), FRecovery(FDocument, std::move(recoveryFolder))
{
    RegisterDesignClasses();
    FDocument.OnFormReplaced = [this] { FInspector.Clear(); };
    FDocument.OnModified = [this] { FRecovery.Changed(); };
}

TDesignerSession::~TDesignerSession()
{
    // The rows may hold editors whose code is in the package, so they go before it is unloaded.
    FInspector.Clear();
    const std::vector<TPackage*> loaded = LoadedPackages();
    // A package that is null or no longer in the loaded list is left alone.
    if (std::find(loaded.begin(), loaded.end(), FPackage) != loaded.end()) UnloadPackage(FPackage);
}

void TDesignerSession::SelectPaths(const QStringList& paths)
{
    // All paths are resolved before anything is selected, so an unknown one leaves the selection
    // as it was.
    std::vector<TPersistent*> selection;
    for (const String& path : paths) {
        TPersistent* object = FDocument.Find(path);
        if (!object) throw EInvalidOperation(QStringLiteral("No object %1 in the form").arg(path));
        selection.push_back(object);
    }
    Select(std::move(selection));
}

void TDesignerSession::Select(std::vector<TPersistent*> objects)
{
    FInspector.Select(std::move(objects));
    if (OnSelectionChanged) OnSelectionChanged();
}

// A count, not a flag, because calls can nest: when an inner one ends, the outer one still blocks.
void TDesignerSession::CheckNoEditorCall() const
{
    if (FEditorCalls > 0) throw EInvalidOperation(QStringLiteral("close the open window first"));
}

void TDesignerSession::Open(const String& fileName)
{
    CheckNoEditorCall();
    FDocument.Open(fileName);
}

void TDesignerSession::New()
{
    CheckNoEditorCall();
    FDocument.New();
}

QStringList TDesignerSession::SelectedPaths() const
{
    return FDocument.PathsOf(FInspector.Selection());
}

std::vector<TComponent*> TDesignerSession::SelectedComponents() const
{
    TComponent* root = FDocument.Root();
    std::vector<TComponent*> components;
    for (TPersistent* p : FInspector.Selection())
        if (auto* c = dynamic_cast<TComponent*>(p); c && c != root && c->Owner() == root) components.push_back(c);
    return components;
}

std::vector<TComponent*> TDesignerSession::SelectedOwners() const
{
    // "WebPlanner1.Items[0]" is WebPlanner1's.
    static const QRegularExpression partOf(QStringLiteral("[.\\[]"));
    std::vector<TComponent*> owners;
    for (const String& path : SelectedPaths()) {
        const String name = path.section(partOf, 0, 0);
        TComponent* owner = FDocument.Root()->FindComponent(name);
        // One path without an owner gives up the whole list: with WebPlanner1 and the form
        // selected the result is empty, not WebPlanner1 alone.
        if (!owner) return {};
        owners.push_back(owner);
    }
    return owners;
}

void TDesignerSession::SetValue(const String& path, const String& text)
{
    TPropertyEditor* editor = FInspector.Row(path);
    // A name is written in every block that links to its component.
    const std::vector<TComponent*> owners =
        SameText(path, QStringLiteral("Name")) ? std::vector<TComponent*>() : SelectedOwners();
    FDocument.ChangeWithin(owners, [&] { editor->SetValue(text); });
}

void TDesignerSession::KeepingSelection(const std::function<void()>& replaceForm)
{
    CheckNoEditorCall();
    // Kept as paths, because pointers to the old form's objects are of no use in the new one.
    const QStringList before = SelectedPaths();
    // Collection editors open on the old form show the same property of the
    // new one in their own windows, which keep the keyboard focus.
    struct TOpenEditor {
        TCollectionEditor* Editor;
        String Component, Property;
    };
    std::vector<TOpenEditor> editors;
    for (TCollectionEditor* e : OpenCollectionEditors())
        if (e->Component()) editors.push_back({e, e->Component()->Name(), e->PropertyName()});
    // Detached before the form is replaced, so that the windows let go of its objects; the names
    // needed later are already copied.
    for (const TOpenEditor& e : editors) e.Editor->Detach();
    try {
        replaceForm();
    } catch (...) {
        for (const TOpenEditor& e : editors) e.Editor->close();
        throw;
    }
    for (const auto& [editor, name, property] : editors) {
        // If undo took the component away, Find gives null, the steps after it stay null and the
        // window is closed.
        auto* component = dynamic_cast<TComponent*>(FDocument.Find(name));
        const TPropInfo* prop = component ? component->ClassType()->FindProperty(property) : nullptr;
        auto* collection = prop && prop->GetObj ? dynamic_cast<TCollection*>(prop->GetObj(*component)) : nullptr;
        if (collection)
            editor->Retarget(component, collection);
        else
            editor->close();
    }
    // SelectPaths raises on an unknown path, so objects that are gone are left out first.
    QStringList after;
    for (const String& path : before)
        if (FDocument.Find(path)) after << path;
    SelectPaths(after);
}

void TDesignerSession::Undo()
{
    KeepingSelection([this] { FDocument.Undo(); });
}

void TDesignerSession::Redo()
{
    KeepingSelection([this] { FDocument.Redo(); });
}

namespace {
String FormNameOf(const TRecovery::TLeftBehind& copy)
{
    return copy.FormFile.isEmpty() ? QStringLiteral("a new form") : copy.FormFile;
}
} // namespace

String TDesignerSession::RecoverLeftBehind()
{
    CheckNoEditorCall();
    const std::optional<TRecovery::TLeftBehind> copy = FRecovery.LeftBehind();
    if (!copy) throw EInvalidOperation(QStringLiteral("No recovery copy was left behind"));
    FRecovery.Restore(*copy, FDocument);
    return FormNameOf(*copy);
}

String TDesignerSession::DiscardLeftBehind()
{
    // Allowed during an editor's call, unlike RecoverLeftBehind, since the document is not
    // touched.
    const std::optional<TRecovery::TLeftBehind> copy = FRecovery.LeftBehind();
    if (!copy) throw EInvalidOperation(QStringLiteral("No recovery copy was left behind"));
    TRecovery::Discard(*copy);
    return FormNameOf(*copy);
}

void TDesignerSession::LoadDesignPackage()
{
    FRecovery.KeepNow();
    FPackage = LoadPackage(FPackageFile);
    if (OnPackageChanged) OnPackageChanged();
}

void TDesignerSession::ReloadPackage()
{
    CheckNoEditorCall();
    if (!FPackage) return LoadDesignPackage();
    FRecovery.KeepNow();
    // The package's editors and windows go before its code might.
    const std::vector<TPersistent*> selection = FInspector.Selection();
    FInspector.Clear();
    TPackage* const before = FPackage;
    // Copied now, because `before` may no longer exist when a failed reload needs the name.
    const String name = before->Name();
    String failure;
    try {
        // The "::" picks the loader's function; without it the name would mean this method.
        FPackage = ::ReloadPackage(before);
    } catch (const EPackageError& e) {
        // After a failure the loader is asked what is loaded under that name, so FPackage does not
        // keep a stale pointer.
        FPackage = FindPackage(name);
        failure = e.Message();
        if (FPackage == before) failure += QStringLiteral("; the package loaded before stays loaded");
    }
    if (OnPackageChanged) OnPackageChanged();
    if (!selection.empty()) FInspector.Select(selection);
    // Raised last, so that the views are told and the selection is back even when the reload
    // failed.
    if (!failure.isEmpty()) throw EPackageError(failure);
}
