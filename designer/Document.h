#pragma once
// The form being designed: its components, its file and whether it has
// changed since it was last saved.

#include "designer/StateBlocks.h"
#include "designer/TextDelta.h"
#include "host/design/DesignIntf.h"
#include "host/vcl/Components.h"

#include <QRect>
#include <QUndoStack>

class TCollection;
class TSQLiteDataSet;

#include <functional>
#include <vector>

class TDesignDocument : public IDesigner {
public:
    TDesignDocument();
    ~TDesignDocument() override;

    TComponent* Root() const { return FRoot.get(); }
    const String& FileName() const { return FFileName; }
    // Changed since it was opened or saved: the undo stack is away from where
    // it was then, or a change was made that the form file does not hold.
    bool IsModified() const { return !FUndo.isClean() || FUnrecordedChange; }

    // An empty form.
    void New();
    // Reads the form file; on an error the current form stays. A file that is
    // not a regular one, or larger than 256 MB, is refused before reading.
    void Open(const String& fileName);
    // Writes a temporary file and renames it over the old one only once it is
    // whole: a failed save leaves the old file as it was and raises
    // EWriteError naming the file. Database files named relative to the form
    // are named relative to the new folder.
    void Save(const String& fileName);
    // The form as a recovery copy (a state text) holds it, in place of the current one and
    // named after the file it is a copy of: it has changes not yet saved
    // there. On an error the current form stays.
    void Recover(const QByteArray& text, const String& fileName);
    // The form's text as the last change left it, for a recovery copy:
    // relative database names in it are relative to the file system's root.
    const QByteArray& StateText() const { return FState; }

    // Every change notification outside Change becomes one undo step; the
    // notifications of one Change (a dialog, a multi-object write) become one.
    void Change(const std::function<void()>& change);
    // As Change, for a change of values of these components and their parts
    // alone (no name, nothing of other components): the undo step rewrites
    // only their blocks of the form's text, not the whole form.
    void ChangeWithin(const std::vector<TComponent*>& components, const std::function<void()>& change);
    // One step back or forward: the form is read again as it was then.
    void Undo();
    void Redo();
    bool CanUndo() const { return FUndo.canUndo(); }
    bool CanRedo() const { return FUndo.canRedo(); }

    // Form edits, each one undo step. A new component of a class the form
    // may hold, with a free name from the class name without its T, at the
    // point (form coordinates).
    TComponent* AddComponent(const String& className, QPoint at);
    // Frees the components; references to them are cleared.
    void DeleteComponents(const std::vector<TComponent*>& components);
    // Each component to its rectangle (form coordinates).
    void SetBounds(const std::vector<std::pair<TComponent*, QRect>>& bounds);
    // The components over all others (last in the form's order) or under
    // them (first), keeping their order among themselves; one step.
    void BringToFront(const std::vector<TComponent*>& components);
    void SendToBack(const std::vector<TComponent*>& components);
    // Lines the components up with the first of them, or gives them the
    // widest or narrowest width, the tallest or shortest height among them
    // (icons only move); one step.
    enum class TAlignment { Lefts, Rights, Tops, Bottoms, HorizontalCentres, VerticalCentres };
    enum class TSizing { Widest, Narrowest, Tallest, Shortest };
    void Align(const std::vector<TComponent*>& components, TAlignment alignment);
    void Size(const std::vector<TComponent*>& components, TSizing sizing);
    // The components as text form blocks, for the clipboard.
    QByteArray CopyText(const std::vector<TComponent*>& components) const;
    // Adds the components of the text, renaming clashes and clearing links to
    // components the form lacks (named in clearedLinks); copies that would
    // land exactly where a component of the form is move on by a grid step
    // until none does. Raises EReadError and changes nothing for text that
    // is no form fragment.
    std::vector<TComponent*> Paste(const QByteArray& text, QStringList* clearedLinks = nullptr);

    // Objects by path: "WebPlanner1", "WebPlanner1.Header", "WebPlanner1.Items[0]".
    TPersistent* Find(const String& path) const;
    // "PATH: CLASS" for every component and nested part, in form order.
    QStringList Outline() const;
    // A digest of the outline that is quick to take: outlines that differ
    // almost surely differ in it, equal ones never do.
    size_t OutlineDigest() const;
    // The paths of components or parts of the form, empty text for what is
    // none, from one walk over the form.
    QStringList PathsOf(const std::vector<TPersistent*>& objects) const;

    void Modified() override;
    void SelectComponent(TPersistent* instance) override;
    QWidget* Window() const override { return FWindow; }
    void SetWindow(QWidget* window) { FWindow = window; }

    // Told after every change notification, new form and selection request.
    std::function<void()> OnModified;
    // Told after the form was replaced: opened, new, or read again by undo.
    std::function<void()> OnFormReplaced;
    std::function<void(TPersistent*)> OnSelect;

private:
    class TFormStateCommand;
    class THistoryNames;
    struct TDataBaseName {
        TSQLiteDataSet* DataSet;
        String DatabaseName;
        String BaseDirectory;
    };
    using TDataBaseNames = std::vector<TDataBaseName>;
    // Points relative database names of the form at the same files from the
    // folder; returns what they were.
    static TDataBaseNames RebaseDataBaseNames(TComponent* root, const String& folder);
    static TDataBaseNames RebaseDataBaseNames(const std::vector<TComponent*>& components, const String& folder);
    static void RestoreDataBaseNames(const TDataBaseNames& names);
    // The form's text with relative database names made relative to one
    // folder for all files, and read back for the form's file.
    static QByteArray HistoryText(TComponent* root);
    static TOwned<TComponent> ReadHistoryText(const QByteArray& text, const String& source, const String& fileName);
    void Replace(TOwned<TComponent> root, const String& fileName);
    void ReplaceRoot(TOwned<TComponent> root);
    // Reads the form as the state text holds it, in place of the current one.
    void Restore(const QByteArray& state);
    void RecordChange();
    // Records the change of FScope's components from their blocks alone;
    // false when that cannot be done (their blocks are not known, or the
    // change reached their headers).
    bool RecordWithin();
    // Takes the form one undo step back or forward: in place, component by
    // component, when the step changed only values inside their blocks;
    // else by reading the whole form again.
    void Apply(const TTextDelta& step, bool back);
    bool RestoreBlocks(const QByteArray& state, const std::vector<TTextDelta::TChange>& changes);
    // Gives the component the values of its block; false when its block
    // written again would not be that text.
    bool RestoreComponent(TComponent* component, const QByteArray& block);
    void OffsetFromTheirOriginals(const std::vector<TComponent*>& pasted);

    TOwned<TComponent> FRoot;
    String FFileName;
    QUndoStack FUndo;
    // The form's history text as the last undo step left it.
    QByteArray FState;
    TStateBlocks FBlocks;
    // The components the change being made touches alone; empty: any.
    std::vector<TComponent*> FScope;
    int FChangeDepth = 0;
    bool FChangedInside = false;
    bool FRestoring = false;
    bool FUnrecordedChange = false;
    QWidget* FWindow = nullptr;
};

// The parts of an object worth listing: owned sub-objects and collection items.
void ForEachPart(TObject* object, const String& path, const std::function<void(const String&, TObject*)>& visit);
// The same parts without their paths, and with the collections they are
// items of (null for a sub-object), cheaper to walk.
void ForEachPartObject(TObject* object, const std::function<void(TObject*, const TCollection*)>& visit);
