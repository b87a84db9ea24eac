/*
 * Builds the designer's main window around one session and keeps its parts in step. Actions from
 * menus, tree, surface and palette lead to calls on the session or its document; these answer
 * through callbacks, and the window then refreshes tree, title, surface and inspector. The
 * constructor hooks itself into those callbacks, chaining the document's earlier OnModified and
 * OnFormReplaced handlers, and the destructor puts these back. New, Open, the recent forms and
 * closing the window ask MayDiscardChanges first and go on only if it returns true.
 */
#include "designer/MainWindow.h"

#include "designer/ComponentPalette.h"
#include "designer/ComponentTree.h"
#include "designer/DesignRoot.h"
#include "designer/DesignerAccessibility.h"
#include "designer/FormSurface.h"
#include "designer/InspectorView.h"
#include "designer/Preview.h"
#include "designer/TabOrderDialog.h"
#include "host/design/CollectionEditor.h"
#include "host/design/EditorRegistry.h"
#include "host/vcl/Application.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUrl>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {
constexpr const char* FormFilter = "Form files (*.dfm);;All files (*)";
// Applied both when the stored list is read and when a form is added, so the Recent menu's
// mnemonics run from 1 to at most 5.
constexpr int RecentCount = 5;

QSettings DesignerSettings() { return QSettings(QStringLiteral("ZYRPLAN"), QStringLiteral("Designer")); }
} // namespace

namespace {
// Keeps a View entry's check mark with its panel, however the panel was closed or shown.
class TVisibilityWatch : public QObject {
public:
    TVisibilityWatch(QWidget* panel, QAction* action) : QObject(panel), FAction(action) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            // Without the blocker setChecked would emit toggled, whose handler docks a floating
            // panel and shows it: a panel torn off its place, which may hide and show on the way,
            // could snap back.
            const QSignalBlocker quiet(FAction);
            FAction->setChecked(static_cast<QWidget*>(watched)->isVisible());
        }
        return false;
    }

private:
    QAction* FAction;
};
} // namespace

// Widgets made here without a parent get one when they are put into a dock or the scroll area,
// which then owns them. BuildMenus has to run before the closing FormReplaced, because UpdateTitle
// enables the Undo and Redo actions made there.
TMainWindow::TMainWindow(TDesignerSession& session, TSettings settings)
    : FSession(session), FSettings(settings), FTree(new TComponentTree), FSurface(new TFormSurface(session)),
      FInspector(new TInspectorView(session)), FPalette(new TComponentPalette(DesignClassNames(), this))
{
    InstallDesignerAccessibility();
    setObjectName(QStringLiteral("Designer"));
    FTree->setObjectName(QStringLiteral("ComponentTree"));
    FInspector->setObjectName(QStringLiteral("ObjectInspector"));
    // The form at its own size, scrolled when the window is smaller.
    auto* scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("SurfaceScroller"));
    scroller->setWidget(FSurface);
    scroller->setBackgroundRole(QPalette::Dark);
    setCentralWidget(scroller);
    AddPanel(QStringLiteral("Components"), QStringLiteral("ComponentsPanel"), FTree, Qt::LeftDockWidgetArea);
    AddPanel(QStringLiteral("Object Inspector"), QStringLiteral("InspectorPanel"), FInspector, Qt::RightDockWidgetArea)
        ->setMinimumWidth(300);
    BuildMenus();

    TDesignDocument& doc = FSession.Document();
    doc.SetWindow(this);
    // The earlier handler is kept and called first, so whoever listened before the window still
    // hears of changes.
    FPreviousModified = doc.OnModified;
    doc.OnModified = [this] {
        if (FPreviousModified) FPreviousModified();
        FormModified();
    };
    FPreviousFormReplaced = doc.OnFormReplaced;
    doc.OnFormReplaced = [this] {
        if (FPreviousFormReplaced) FPreviousFormReplaced();
        FormReplaced();
    };
    // The document may report no object at all; a null pointer becomes an empty selection instead
    // of a list holding null.
    doc.OnSelect = [this](TPersistent* p) {
        FSession.Select(p ? std::vector<TPersistent*>{p} : std::vector<TPersistent*>{});
    };
    FSession.OnPackageChanged = [this] { FInspector->Refresh(); };
    // The one place where a changed selection reaches the views: tree, inspector and surface are
    // brought up to date together, wherever the change was made.
    FSession.OnSelectionChanged = [this] {
        FTree->ShowSelection(FSession.SelectedPaths());
        FInspector->Refresh();
        FSurface->update();
        NotifySurfaceSelectionChanged(*FSurface);
    };
    connect(FTree, &QTreeWidget::itemSelectionChanged, this, [this] { Dispatch([this] { TreeSelectionChanged(); }); });
    // The tree's right-click menu is the surface's, over the component of the row.
    FTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QTreeWidgetItem* item = FTree->itemAt(at);
        // A right click on an unselected row selects that row alone; on a row already selected it
        // keeps a selection of several, so the menu acts on all of them.
        if (item && !item->isSelected()) {
            FTree->clearSelection();
            item->setSelected(true);
        }
        const QStringList paths = FTree->SelectedPaths();
        auto* component = paths.isEmpty() ? nullptr : dynamic_cast<TComponent*>(FSession.Document().Find(paths.front()));
        if (component == FSession.Document().Root()) component = nullptr;
        QMenu menu(FTree);
        FillContextMenu(menu, component);
        menu.exec(FTree->viewport()->mapToGlobal(at));
    });
    FSurface->OnSelect = [this](const std::vector<TPersistent*>& objects) { FSession.Select(objects); };
    FSurface->OnStatus = [this](const String& status) { statusBar()->showMessage(status); };
    FSurface->OnContextMenu = [this](QMenu& menu, TComponent* at) { FillContextMenu(menu, at); };
    FPalette->OnDrop = [this](const String& className) {
        // A default place: a little further for each component already there.
        const int n = FSession.Document().Root()->ComponentCount();
        // Steps of 16 pixels on the diagonal, starting over after ten: with 3 components the new
        // one goes to 64, 64, with 10 back to 16, 16.
        FSurface->Place(className, QPoint(16 + 16 * (n % 10), 16 + 16 * (n % 10)));
    };
    FSurface->SetPalette(FPalette);
    addToolBar(Qt::TopToolBarArea, FPalette);
    resize(1100, 700);
    // Comes after the docks and the toolbar have been added, because restoreState arranges only
    // what it finds. Without Remembered the window keeps the size set above and an empty list of
    // recent forms.
    if (FSettings == TSettings::Remembered) {
        QSettings stored = DesignerSettings();
        restoreGeometry(stored.value(QStringLiteral("window/geometry")).toByteArray());
        restoreState(stored.value(QStringLiteral("window/state")).toByteArray());
        FRecent = stored.value(QStringLiteral("recent")).toStringList().mid(0, RecentCount);
    }
    if (!doc.FileName().isEmpty()) RememberForm(doc.FileName());
    // A form loaded before the window existed raised no callback here, so its first display is
    // started by hand.
    FormReplaced();
}

// The lambdas hold this window's pointer while the session lives on outside it, so the hooks have
// to be taken back; a callback left in place would run on a destroyed window.
TMainWindow::~TMainWindow()
{
    TDesignDocument& doc = FSession.Document();
    doc.SetWindow(nullptr);
    doc.OnModified = FPreviousModified;
    doc.OnSelect = nullptr;
    doc.OnFormReplaced = FPreviousFormReplaced;
    FSession.OnPackageChanged = nullptr;
    FSession.OnSelectionChanged = nullptr;
}

QDockWidget* TMainWindow::AddPanel(const String& title, const String& name, QWidget* content, Qt::DockWidgetArea area)
{
    auto* dock = new QDockWidget(title, this);
    // saveState and restoreState identify a dock by this name, so changing it loses the stored
    // place of the panel.
    dock->setObjectName(name);
    dock->setWidget(content);
    addDockWidget(area, dock);
    return dock;
}

void TMainWindow::BuildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // Shared by New and Close. Unsaved changes are asked about first, and a Cancel leaves the form
    // as it is.
    const auto newForm = [this] {
        if (MayDiscardChanges()) Dispatch([this] { FSession.New(); });
    };
    file->addAction(QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), this, newForm);
    file->addAction(QStringLiteral("&Open..."), QKeySequence::Open, this, [this] { OpenForm(); });
    FRecentMenu = file->addMenu(QStringLiteral("&Recent"));
    connect(FRecentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, [this] { SaveForm(false); });
    // Not every platform binds Save As to a key: Ctrl+Shift+S on all of them.
    file->addAction(QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                    [this] { SaveForm(true); });
    file->addAction(QStringLiteral("Pre&view in Browser"), QKeySequence(Qt::CTRL | Qt::Key_F9), this,
                    [this] { Dispatch([this] { PreviewInBrowser(); }); });
    // Closing the form leaves an empty one, as a designer with no form open shows.
    file->addAction(QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W), this, newForm);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), QKeySequence::Quit, this, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    FUndoAction = edit->addAction(QStringLiteral("&Undo"), QKeySequence::Undo, this,
                                  [this] { Dispatch([this] { FSession.Undo(); }); });
    FRedoAction = edit->addAction(QStringLiteral("&Redo"), QKeySequence(QStringLiteral("Ctrl+Shift+Z")), this,
                                  [this] { Dispatch([this] { FSession.Redo(); }); });
    // Also from the designer's tool windows (the Items editor); text boxes keep their own.
    for (QAction* a : {FUndoAction, FRedoAction}) a->setShortcutContext(Qt::ApplicationShortcut);
    edit->addSeparator();
    // FillContextMenu offers these same actions again, so their order here is also the order in
    // the right-click menu.
    FEditActions << edit->addAction(QStringLiteral("Cu&t"), QKeySequence::Cut, this,
                                    [this] { Dispatch([this] { CutSelection(); }); })
                 << edit->addAction(QStringLiteral("&Copy"), QKeySequence::Copy, this,
                                    [this] { Dispatch([this] { CopySelection(); }); })
                 << edit->addAction(QStringLiteral("&Paste"), QKeySequence::Paste, this,
                                    [this] { Dispatch([this] { PasteClipboard(); }); });
    // Del deletes components only where components are shown: text boxes keep it.
    QAction* remove = edit->addAction(QStringLiteral("&Delete"), this, [this] { Dispatch([this] { DeleteSelection(); }); });
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    FSurface->addAction(remove);
    FEditActions << remove;
    // A widget shortcut works only while its widget has the focus, so the tree needs Delete bound
    // to it as well as the surface.
    auto* treeRemove = new QAction(FTree);
    treeRemove->setShortcut(QKeySequence::Delete);
    treeRemove->setShortcutContext(Qt::WidgetShortcut);
    connect(treeRemove, &QAction::triggered, this, [this] { Dispatch([this] { DeleteSelection(); }); });
    FTree->addAction(treeRemove);
    // Ctrl+A selects the form's components where they are shown; text boxes keep it.
    QAction* selectAll = edit->addAction(QStringLiteral("Select &All"), this, [this] {
        const TComponent* root = FSession.Document().Root();
        std::vector<TPersistent*> all;
        for (int i = 0; i < root->ComponentCount(); ++i) all.push_back(root->Components(i));
        Dispatch([this, &all] { FSession.Select(all); });
    });
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setShortcutContext(Qt::WidgetShortcut);
    FSurface->addAction(selectAll);
    FEditActions << selectAll;

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    // Checked while the panel shows; checking it brings a closed or floating panel back to its place.
    const auto addPanel = [this, view](const String& title, QWidget* panel) {
        QAction* action = view->addAction(title);
        action->setCheckable(true);
        // Set before toggled is connected, so building the menu neither shows nor raises a panel.
        action->setChecked(true);
        connect(action, &QAction::toggled, this, [panel](bool shown) {
            if (auto* dock = qobject_cast<QDockWidget*>(panel); dock && shown) dock->setFloating(false);
            panel->setVisible(shown);
            if (shown) panel->raise();
        });
        panel->installEventFilter(new TVisibilityWatch(panel, action));
    };
    // Finds the docks made so far, hence AddPanel has to run before BuildMenus. The palette is a
    // toolbar, for which the cast above gives null and the docking step is skipped.
    for (QDockWidget* dock : findChildren<QDockWidget*>()) addPanel(dock->windowTitle(), dock);
    addPanel(QStringLiteral("Palette"), FPalette);
    menuBar()->addAction(QStringLiteral("&Packages..."), this, [this] { ShowPackages(); });
}

void TMainWindow::FormReplaced()
{
    // The tree is rebuilt before the selection is set, because the selection's callback marks the
    // selected rows in it and needs the new form's items.
    RefreshTree();
    UpdateTitle();
    // The form itself is what the inspector shows first.
    Dispatch([this] { FSession.SelectPaths({FSession.Document().Root()->Name()}); });
    FSurface->FitToForm();
    FSurface->update();
}

void TMainWindow::FormModified()
{
    UpdateTitle();
    RefreshTree();
    RefreshCollectionEditors();
    FSurface->FitToForm();
    FSurface->update();
    // A repaint is enough here, as the editors draw the current values. A Refresh would close an
    // open value list.
    FInspector->viewport()->update();
}

// A changed form saved as Main.dfm is titled with Main.dfm*, one without a file with (untitled).
// Undo and Redo are enabled or greyed in the same step, so their state follows the document
// whenever the title does.
void TMainWindow::UpdateTitle()
{
    const TDesignDocument& doc = FSession.Document();
    const String name = doc.FileName().isEmpty() ? QStringLiteral("(untitled)") : QFileInfo(doc.FileName()).fileName();
    setWindowTitle(name + (doc.IsModified() ? QStringLiteral("*") : String()) + QStringLiteral(" - ZYRPLAN Designer"));
    FUndoAction->setEnabled(doc.CanUndo());
    FRedoAction->setEnabled(doc.CanRedo());
}

void TMainWindow::RefreshTree()
{
    FTree->Rebuild(FSession.Document());
    FTree->ShowSelection(FSession.SelectedPaths());
}


// Serves the surface's menu and the tree's. The component passed as at decides on the editor
// entries alone; the other entries work on the selection.
void TMainWindow::FillContextMenu(QMenu& menu, TComponent* at)
{
    for (QAction* a : FEditActions) menu.addAction(a);
    menu.addSeparator();
    // A lambda, not a list, so the selection is read when an entry is chosen and not when the menu
    // is built.
    const auto selected = [this] { return FSession.SelectedComponents(); };
    menu.addAction(QStringLiteral("Bring to &Front"), this,
                   [this, selected] { Dispatch([&] { FSession.Document().BringToFront(selected()); }); });
    menu.addAction(QStringLiteral("Send to &Back"), this,
                   [this, selected] { Dispatch([&] { FSession.Document().SendToBack(selected()); }); });
    using TAlignment = TDesignDocument::TAlignment;
    using TSizing = TDesignDocument::TSizing;
    QMenu* align = menu.addMenu(QStringLiteral("A&lign"));
    for (const auto& [text, alignment] :
         {std::pair{"&Left edges", TAlignment::Lefts}, {"&Right edges", TAlignment::Rights},
          {"&Top edges", TAlignment::Tops}, {"&Bottom edges", TAlignment::Bottoms},
          {"&Horizontal centres", TAlignment::HorizontalCentres}, {"&Vertical centres", TAlignment::VerticalCentres}})
        align->addAction(QString::fromLatin1(text), this, [this, selected, alignment = alignment] {
            Dispatch([&] { FSession.Document().Align(selected(), alignment); });
        });
    QMenu* size = menu.addMenu(QStringLiteral("Si&ze"));
    for (const auto& [text, sizing] : {std::pair{"To &widest", TSizing::Widest}, {"To &narrowest", TSizing::Narrowest},
                                       {"To &tallest", TSizing::Tallest}, {"To &shortest", TSizing::Shortest}})
        size->addAction(QString::fromLatin1(text), this, [this, selected, sizing = sizing] {
            Dispatch([&] { FSession.Document().Size(selected(), sizing); });
        });
    menu.addAction(QStringLiteral("Tab &Order..."), this, [this] { EditTabOrder(FSession.Document(), this); });
    if (!at) return;
    // What the component's editor offers: its verbs, or what a double-click does.
    menu.addSeparator();
    std::unique_ptr<TComponentEditor> editor;
    // This editor only tells the verbs and is destroyed on return, while the menu opens later.
    // That is why run makes a new one for the chosen verb.
    Dispatch([&] { editor = CreateComponentEditor(at, &FSession.Document()); });
    if (!editor) return;
    const int verbs = editor->GetVerbCount();
    // A verb of -1 means Edit, the one entry offered when the editor names no verbs; 0 and above
    // are its verb numbers.
    const auto run = [this, at](int verb) {
        Dispatch([&] {
            const std::unique_ptr<TComponentEditor> e = CreateComponentEditor(at, &FSession.Document());
            const TDesignerSession::TEditorCall call(FSession);
            verb < 0 ? e->Edit() : e->ExecuteVerb(verb);
        });
    };
    for (int i = 0; i < verbs; ++i) menu.addAction(editor->GetVerb(i), this, [run, i] { run(i); });
    if (verbs == 0) menu.addAction(QStringLiteral("&Edit %1...").arg(at->Name()), this, [run] { run(-1); });
}

void TMainWindow::CopySelection()
{
    const std::vector<TComponent*> components = FSession.SelectedComponents();
    if (components.empty()) return;
    QGuiApplication::clipboard()->setText(QString::fromUtf8(FSession.Document().CopyText(components)));
}

// The copy comes first because deletion reduces the selection to the form; if copying throws,
// nothing is deleted.
void TMainWindow::CutSelection()
{
    CopySelection();
    DeleteSelection();
}

void TMainWindow::DeleteSelection()
{
    // Taken before the selection changes below, which would otherwise lose track of what to
    // delete.
    const std::vector<TComponent*> components = FSession.SelectedComponents();
    if (components.empty()) return;
    // Checked before the first change, so a refusal by exception leaves selection and form as they
    // were.
    FSession.CheckNoEditorCall();
    // The inspector lets go of them first.
    FSession.Select({FSession.Document().Root()});
    FSession.Document().DeleteComponents(components);
}

// Pasted components become the selection. Links that could not be kept are collected in cleared
// and named in the status bar.
void TMainWindow::PasteClipboard()
{
    QStringList cleared;
    const std::vector<TComponent*> pasted =
        FSession.Document().Paste(QGuiApplication::clipboard()->text().toUtf8(), &cleared);
    FSession.Select(std::vector<TPersistent*>(pasted.begin(), pasted.end()));
    if (!cleared.isEmpty())
        statusBar()->showMessage(QStringLiteral("Links to components this form does not have were cleared: %1")
                                     .arg(cleared.join(QStringLiteral(", "))));
}

void TMainWindow::TreeSelectionChanged() { FSession.SelectPaths(FTree->SelectedPaths()); }

// True means the caller may go on: nothing was changed, the user discards, or the save succeeded.
// A save that fails or whose file dialog is cancelled counts as no, so the form stays open.
bool TMainWindow::MayDiscardChanges()
{
    if (!FSession.Document().IsModified()) return true;
    QMessageBox box(QMessageBox::Question, Application->Title,
                    QStringLiteral("The form has unsaved changes. Save them first?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancel"));
    const int answer = box.exec();
    if (answer == QMessageBox::Save) return SaveForm(false);
    return answer == QMessageBox::Discard;
}

void TMainWindow::OfferRecovery(const TRecovery::TLeftBehind& copy)
{
    const String form = copy.FormFile.isEmpty() ? QStringLiteral("a new form") : copy.FormFile;
    QMessageBox box(QMessageBox::Question, Application->Title,
                    QStringLiteral("The designer ended without saving the changes to %1. Restore them?").arg(form),
                    QMessageBox::NoButton, this);
    QPushButton* restore = box.addButton(QStringLiteral("&Restore"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
    // Escape or closing the box decides nothing: the copy is offered again next time.
    QPushButton* later = box.addButton(QStringLiteral("&Later"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.setEscapeButton(later);
    box.exec();
    Dispatch([&] {
        if (box.clickedButton() == restore) FSession.RecoverLeftBehind();
        if (box.clickedButton() == discard) FSession.DiscardLeftBehind();
    });
}

void TMainWindow::OpenForm()
{
    if (!MayDiscardChanges()) return;
    const String current = FSession.Document().FileName();
    // The dialog starts in the folder of the open form, else in that of the last remembered one,
    // else with no folder given.
    const String folder = !current.isEmpty()   ? QFileInfo(current).absolutePath()
                          : !FRecent.isEmpty() ? QFileInfo(FRecent.front()).absolutePath()
                                               : String();
    const QString name = QFileDialog::getOpenFileName(this, QStringLiteral("Open form"), folder, FormFilter);
    if (!name.isEmpty()) OpenNamedForm(name);
}

// Does not ask about unsaved changes; OpenForm and the Recent menu do that first. The name is
// remembered only once Open has returned, so a form that could not be read does not enter the
// list.
void TMainWindow::OpenNamedForm(const String& fileName)
{
    Dispatch([&] {
        FSession.Open(fileName);
        RememberForm(fileName);
    });
}

// Returns whether the form was written. Cancelling the dialog leaves the name empty and gives
// false; a failing Save leaves saved at false, because the flag is set after it.
bool TMainWindow::SaveForm(bool askForName)
{
    QString name = FSession.Document().FileName();
    if (askForName || name.isEmpty()) {
        QFileDialog dialog(this, QStringLiteral("Save form"), name, QString::fromLatin1(FormFilter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without its suffix is a form file all the same.
        dialog.setDefaultSuffix(QStringLiteral("dfm"));
        if (!name.isEmpty()) dialog.selectFile(name);
        name = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }
    if (name.isEmpty()) return false;
    bool saved = false;
    Dispatch([&] {
        FSession.Document().Save(name);
        RememberForm(name);
        saved = true;
    });
    return saved;
}

void TMainWindow::PreviewInBrowser()
{
    const String page = WritePreviewToTemporaryFile(FSession.Document());
    // openUrl tells only that the request was passed on, hence the wording of the message. On
    // failure the page's path is shown so that it can be opened by hand.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(page))) {
        statusBar()->showMessage(QStringLiteral("The browser was asked to show the preview: %1").arg(page));
        return;
    }
    QMessageBox::warning(this, Application->Title,
                         QStringLiteral("No web browser could be started to show the preview. The page is %1; "
                                        "open it in a browser.")
                             .arg(page));
}

// The form moves to the front and appears once: with A B C D E in the list, C gives C A B D E,
// while a new F gives F A B C D and E drops out. The absolute path makes a relative and a full
// name of one file count as one.
void TMainWindow::RememberForm(const String& fileName)
{
    const String path = QFileInfo(fileName).absoluteFilePath();
    FRecent.removeAll(path);
    FRecent.prepend(path);
    FRecent = FRecent.mid(0, RecentCount);
    if (FSettings == TSettings::Remembered) DesignerSettings().setValue(QStringLiteral("recent"), FRecent);
}

void TMainWindow::FillRecentMenu()
{
    FRecentMenu->clear();
    if (FRecent.isEmpty()) FRecentMenu->addAction(QStringLiteral("(none)"))->setEnabled(false);
    for (int i = 0; i < FRecent.size(); ++i) {
        // A copy for the lambda: opening the form reorders FRecent, so a reference into it would
        // not keep naming this file.
        const String file = FRecent[i];
        FRecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(file), this, [this, file] {
            if (MayDiscardChanges()) OpenNamedForm(file);
        });
    }
}

void TMainWindow::ShowPackages()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Packages - ZYRPLAN Designer"));
    auto* text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    // Run when the dialog opens and after each press of the reload button; it asks the session for
    // the package every time because a reload can replace it.
    const auto describe = [this, text] {
        QStringList lines;
        if (const TPackage* p = FSession.Package()) {
            lines << p->Name() + QStringLiteral(" - ") + p->Description() << QString()
                  << QStringLiteral("Requires: ") + p->Info().Requires.join(QStringLiteral(", "))
                  << QStringLiteral("Contains: ") + p->Info().Contains.join(QStringLiteral(", ")) << QString()
                  << QStringLiteral("Registrations:");
            int n = 0;
            for (const TEditorRegistration& r : EditorRegistrations())
                if (r.Module == p->Name())
                    lines << QStringLiteral("%1. %2 %3 %4 -> %5")
                                 .arg(++n)
                                 .arg(r.IsComponentEditor ? QStringLiteral("component") : r.PropertyType->Name,
                                      r.ComponentClass->ClassName(), r.PropertyName, r.EditorClass->ClassName());
        } else {
            lines << QStringLiteral("No package is loaded.");
        }
        text->setPlainText(lines.join(QLatin1Char('\n')));
    };
    describe();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The action role keeps the dialog open on a click, so the outcome and the new list can be
    // shown.
    QPushButton* reload = buttons->addButton(QStringLiteral("&Unload and load again"), QDialogButtonBox::ActionRole);
    auto* outcome = new QLabel(&dialog);
    outcome->setObjectName(QStringLiteral("ReloadOutcome"));
    connect(reload, &QPushButton::clicked, &dialog, [this, describe, outcome] {
        // Stays false when ReloadPackage throws. Together with the presence of a package that
        // gives three outcomes: reloaded, the former package kept, or none loaded.
        bool reloaded = false;
        Dispatch([this, &reloaded] {
            FSession.ReloadPackage();
            reloaded = true;
        });
        outcome->setText(reloaded ? QStringLiteral("Reloaded %1 from %2.").arg(FSession.Package()->Name(),
                                                                               FSession.PackageFile())
                                  : FSession.Package() ? QStringLiteral("Not reloaded: the package loaded before stays.")
                                                       : QStringLiteral("Not reloaded: no package is loaded."));
        describe();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(outcome);
    layout->addWidget(buttons);
    dialog.resize(640, 420);
    dialog.exec();
}

// Both Exit and the window's close button end up here. Ignoring the event keeps the window open;
// geometry and panel layout are stored only after the question about unsaved changes has been
// settled.
void TMainWindow::closeEvent(QCloseEvent* event)
{
    if (!MayDiscardChanges()) return event->ignore();
    if (FSettings == TSettings::Remembered) {
        QSettings stored = DesignerSettings();
        stored.setValue(QStringLiteral("window/geometry"), saveGeometry());
        stored.setValue(QStringLiteral("window/state"), saveState());
    }
    event->accept();
}
