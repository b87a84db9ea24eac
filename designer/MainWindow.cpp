#include "designer/MainWindow.h"

#include "designer/FormSurface.h"
#include "designer/InspectorView.h"
#include "host/design/EditorRegistry.h"
#include "host/vcl/Application.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr const char* FormFilter = "Form files (*.dfm);;All files (*)";
} // namespace

TMainWindow::TMainWindow(TDesignerSession& session)
    : FSession(session), FTree(new QTreeWidget), FSurface(new TFormSurface(session)),
      FInspector(new TInspectorView(session))
{
    setObjectName(QStringLiteral("Designer"));
    FTree->setObjectName(QStringLiteral("ComponentTree"));
    FInspector->setObjectName(QStringLiteral("ObjectInspector"));
    FTree->setHeaderHidden(true);
    FTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setCentralWidget(FSurface);
    auto* treeDock = new QDockWidget(QStringLiteral("Components"), this);
    treeDock->setWidget(FTree);
    addDockWidget(Qt::LeftDockWidgetArea, treeDock);
    auto* inspectorDock = new QDockWidget(QStringLiteral("Object Inspector"), this);
    inspectorDock->setWidget(FInspector);
    inspectorDock->setMinimumWidth(300);
    addDockWidget(Qt::RightDockWidgetArea, inspectorDock);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New"), this, [this] {
        if (MayDiscardChanges()) Dispatch([this] { FSession.Document().New(); });
    });
    file->addAction(QStringLiteral("&Open..."), QKeySequence::Open, this, [this] { OpenForm(); });
    file->addAction(QStringLiteral("&Save"), QKeySequence::Save, this, [this] { SaveForm(false); });
    file->addAction(QStringLiteral("Save &As..."), QKeySequence::SaveAs, this, [this] { SaveForm(true); });
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), QKeySequence::Quit, this, [this] { close(); });
    menuBar()->addAction(QStringLiteral("&Packages..."), this, [this] { ShowPackages(); });

    TDesignDocument& doc = FSession.Document();
    doc.OnModified = [this] {
        UpdateTitle();
        RefreshTree();
        FSurface->update();
        FInspector->viewport()->update();
    };
    FPreviousFormReplaced = doc.OnFormReplaced;
    doc.OnFormReplaced = [this] {
        if (FPreviousFormReplaced) FPreviousFormReplaced();
        FormReplaced();
    };
    doc.OnSelect = [this](TPersistent* p) {
        SelectObjects(p ? std::vector<TPersistent*>{p} : std::vector<TPersistent*>{});
    };
    FSession.OnPackageChanged = [this] { FInspector->Refresh(); };
    FSession.OnSelectionChanged = [this] {
        RefreshTree();
        FInspector->Refresh();
        FSurface->update();
    };
    connect(FTree, &QTreeWidget::itemSelectionChanged, this, [this] { Dispatch([this] { TreeSelectionChanged(); }); });
    FSurface->OnSelect = [this](TComponent* c) {
        SelectObjects(c ? std::vector<TPersistent*>{c} : std::vector<TPersistent*>{});
    };
    resize(1100, 700);
    FormReplaced();
}

TMainWindow::~TMainWindow()
{
    TDesignDocument& doc = FSession.Document();
    doc.OnModified = nullptr;
    doc.OnSelect = nullptr;
    doc.OnFormReplaced = FPreviousFormReplaced;
    FSession.OnPackageChanged = nullptr;
    FSession.OnSelectionChanged = nullptr;
}

void TMainWindow::FormReplaced()
{
    RefreshTree();
    UpdateTitle();
    FInspector->Refresh();
    FSurface->update();
}

void TMainWindow::UpdateTitle()
{
    const TDesignDocument& doc = FSession.Document();
    const String name = doc.FileName().isEmpty() ? QStringLiteral("(untitled)") : QFileInfo(doc.FileName()).fileName();
    setWindowTitle(name + (doc.IsModified() ? QStringLiteral("*") : String()) + QStringLiteral(" - ZYRPLAN Designer"));
}

void TMainWindow::RefreshTree()
{
    const QSignalBlocker quiet(FTree);
    FTree->clear();
    for (const String& line : FSession.Document().Outline()) {
        const String path = line.section(QStringLiteral(": "), 0, 0);
        auto* item = new QTreeWidgetItem(FTree, {line});
        item->setData(0, Qt::UserRole, path);
        item->setSelected(false);
    }
    const std::vector<TPersistent*>& selected = FSession.Inspector().Selection();
    for (int i = 0; i < FTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = FTree->topLevelItem(i);
        TPersistent* object = FSession.Document().Find(item->data(0, Qt::UserRole).toString());
        item->setSelected(std::find(selected.begin(), selected.end(), object) != selected.end());
    }
}

void TMainWindow::SelectObjects(const std::vector<TPersistent*>& objects)
{
    Dispatch([&] { FSession.Inspector().Select(objects); });
    RefreshTree();
    FInspector->Refresh();
    FSurface->update();
}

void TMainWindow::TreeSelectionChanged()
{
    QStringList paths;
    for (QTreeWidgetItem* item : FTree->selectedItems()) paths << item->data(0, Qt::UserRole).toString();
    FSession.SelectPaths(paths);
}

bool TMainWindow::MayDiscardChanges()
{
    if (!FSession.Document().IsModified()) return true;
    const auto answer = QMessageBox::question(this, QStringLiteral("ZYRPLAN Designer"),
                                              QStringLiteral("The form has unsaved changes. Save them first?"),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Save) return SaveForm(false);
    return answer == QMessageBox::Discard;
}

void TMainWindow::OpenForm()
{
    if (!MayDiscardChanges()) return;
    const QString name = QFileDialog::getOpenFileName(this, QStringLiteral("Open form"), QString(), FormFilter);
    if (!name.isEmpty()) Dispatch([&] { FSession.Document().Open(name); });
}

bool TMainWindow::SaveForm(bool askForName)
{
    QString name = FSession.Document().FileName();
    if (askForName || name.isEmpty())
        name = QFileDialog::getSaveFileName(this, QStringLiteral("Save form"), name, FormFilter);
    if (name.isEmpty()) return false;
    bool saved = false;
    Dispatch([&] {
        FSession.Document().Save(name);
        saved = true;
    });
    return saved;
}

void TMainWindow::ShowPackages()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Packages"));
    auto* text = new QPlainTextEdit(&dialog);
    text->setReadOnly(true);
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
    QPushButton* reload = buttons->addButton(QStringLiteral("&Unload and load again"), QDialogButtonBox::ActionRole);
    connect(reload, &QPushButton::clicked, &dialog, [this, describe] {
        Dispatch([this] { FSession.ReloadPackage(); });
        describe();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.resize(640, 420);
    dialog.exec();
}

void TMainWindow::closeEvent(QCloseEvent* event)
{
    if (MayDiscardChanges())
        event->accept();
    else
        event->ignore();
}
