#pragma once
// One designer session: the form, the inspector over its selection and the
// design-time package loaded into the host.

#include "designer/Document.h"
#include "designer/Inspector.h"
#include "designer/Recovery.h"
#include "host/design/PackageLoader.h"

class TDesignerSession {
public:
    // recoveryFolder: where the copy of unsaved work is kept.
    explicit TDesignerSession(String packageFile, String recoveryFolder = TRecovery::DefaultFolder());
    ~TDesignerSession();

    TDesignDocument& Document() { return FDocument; }
    TInspector& Inspector() { return FInspector; }
    TRecovery& Recovery() { return FRecovery; }
    TPackage* Package() const { return FPackage; }
    const String& PackageFile() const { return FPackageFile; }

    // While one lives, a call into an editor runs (its window may be up), so
    // nothing may free the editors or the package's code.
    class TEditorCall {
    public:
        explicit TEditorCall(TDesignerSession& session) : FSession(session) { ++FSession.FEditorCalls; }
        ~TEditorCall() { --FSession.FEditorCalls; }
        TEditorCall(const TEditorCall&) = delete;
        TEditorCall& operator=(const TEditorCall&) = delete;

    private:
        TDesignerSession& FSession;
    };
    // Raises EInvalidOperation while an editor's call runs.
    void CheckNoEditorCall() const;

    // The form from a file, or an empty one; refused while an editor's call runs.
    void Open(const String& fileName);
    void New();

    // Selects objects by path; raises EInvalidOperation naming an unknown one.
    void SelectPaths(const QStringList& paths);
    // Shows the objects in the inspector; OnSelectionChanged tells the views.
    void Select(std::vector<TPersistent*> objects);
    // The paths of the selected objects.
    QStringList SelectedPaths() const;
    // The selected components of the form: neither the form nor parts.
    std::vector<TComponent*> SelectedComponents() const;
    // Writes the text through the editor of the inspector's row, as one undo
    // step. A value of the selected components or their parts (not a name)
    // is recorded from their blocks of the form's text alone.
    void SetValue(const String& path, const String& text);
    // One undo step back or forward; what was selected and still exists stays so.
    void Undo();
    void Redo();
    // Loads the package; unsaved work is kept as a recovery copy first, as
    // before every load: the package's code might crash the process.
    void LoadDesignPackage();
    // The recovery copy a designer that ended without a clean exit left,
    // into the document; or discarded. Raise EInvalidOperation when there is none.
    String RecoverLeftBehind();
    String DiscardLeftBehind();
    // Loads the package's file again in its place (its custom colours go with
    // it). A file that cannot be loaded leaves the package as it was, and
    // EPackageError says so.
    void ReloadPackage();

    // Told when the package comes or goes, so that views drop its editors.
    std::function<void()> OnPackageChanged;
    // Told after SelectPaths or Select changed the selection.
    std::function<void()> OnSelectionChanged;

private:
    void KeepingSelection(const std::function<void()>& replaceForm);
    // The components that own the selected objects, or none when the form
    // itself is among them.
    std::vector<TComponent*> SelectedOwners() const;

    String FPackageFile;
    TDesignDocument FDocument;
    TInspector FInspector{&FDocument};
    TRecovery FRecovery;
    TPackage* FPackage = nullptr;
    int FEditorCalls = 0;
};
