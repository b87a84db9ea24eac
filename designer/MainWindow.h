#pragma once
// The designer's window: component palette, component tree, form surface
// and Object Inspector, with the File, Edit, View and Packages menus. With remembered settings it
// keeps its layout, panel sizes and the last forms between runs.

#include "designer/Session.h"

#include <QMainWindow>

class QDockWidget;
class QMenu;
class TComponentPalette;
class TComponentTree;
class TFormSurface;
class TInspectorView;

class TMainWindow : public QMainWindow {
public:
    enum class TSettings { Remembered, Fresh };
    explicit TMainWindow(TDesignerSession& session, TSettings settings = TSettings::Fresh);
    ~TMainWindow() override;

    TInspectorView* Inspector() const { return FInspector; }
    TComponentTree* Tree() const { return FTree; }
    TFormSurface* Surface() const { return FSurface; }
    TComponentPalette* Palette() const { return FPalette; }
    // Asks whether to restore the unsaved work a designer that ended without
    // a clean exit left, and restores or discards it.
    void OfferRecovery(const TRecovery::TLeftBehind& copy);
    // The last forms opened or saved, newest first.
    const QStringList& RecentForms() const { return FRecent; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    QDockWidget* AddPanel(const String& title, const String& name, QWidget* content, Qt::DockWidgetArea area);
    void FormReplaced();
    void FormModified();
    void RefreshTree();
    void UpdateTitle();
    void TreeSelectionChanged();
    // Through the system clipboard, in the text form format.
    void CopySelection();
    void CutSelection();
    void DeleteSelection();
    void PasteClipboard();
    // The surface's right-click menu: the Edit actions, the order, the component's verbs.
    void FillContextMenu(QMenu& menu, TComponent* at);
    bool MayDiscardChanges();
    void OpenForm();
    void OpenNamedForm(const String& fileName);
    bool SaveForm(bool askForName);
    // The form's page in the user's browser, through a temporary file.
    void PreviewInBrowser();
    void RememberForm(const String& fileName);
    void FillRecentMenu();
    void ShowPackages();

    TDesignerSession& FSession;
    TSettings FSettings;
    TComponentTree* FTree;
    TFormSurface* FSurface;
    TInspectorView* FInspector;
    TComponentPalette* FPalette;
    QMenu* FRecentMenu = nullptr;
    QAction* FUndoAction = nullptr;
    QAction* FRedoAction = nullptr;
    QList<QAction*> FEditActions;
    QStringList FRecent;
    // What the session did on a new form and on a change before this window joined in.
    std::function<void()> FPreviousFormReplaced;
    std::function<void()> FPreviousModified;
};
