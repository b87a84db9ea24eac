#pragma once
// The designer's window: component tree, form surface and Object Inspector,
// with the File and Packages menus.

#include "designer/Session.h"

#include <QMainWindow>

class QTreeWidget;
class TFormSurface;
class TInspectorView;

class TMainWindow : public QMainWindow {
public:
    explicit TMainWindow(TDesignerSession& session);
    ~TMainWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormReplaced();
    void RefreshTree();
    void UpdateTitle();
    void SelectObjects(const std::vector<TPersistent*>& objects);
    void TreeSelectionChanged();
    bool MayDiscardChanges();
    void OpenForm();
    bool SaveForm(bool askForName);
    void ShowPackages();

    TDesignerSession& FSession;
    QTreeWidget* FTree;
    TFormSurface* FSurface;
    TInspectorView* FInspector;
    // What the session did on a new form before this window joined in.
    std::function<void()> FPreviousFormReplaced;
};
