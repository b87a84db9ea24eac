#include "designer/ComponentTree.h"

namespace {
constexpr int PathRole = Qt::UserRole;

// "WebPlanner1.Items[0]" lies under "WebPlanner1.Items", which lies under
// "WebPlanner1"; a component lies under the form.
String ParentPath(const String& path, const String& rootPath)
{
    if (path.endsWith(QLatin1Char(']'))) return path.left(path.lastIndexOf(QLatin1Char('[')));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? path.left(dot) : rootPath;
}
} // namespace

TComponentTree::TComponentTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { FOpen.insert(item->data(0, PathRole).toString().toLower(), false); });
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { FOpen.insert(item->data(0, PathRole).toString().toLower(), true); });
}

void TComponentTree::Rebuild(const TDesignDocument& document)
{
    // A change of a value leaves the outline as it was: the digest tells so
    // without writing the outline out.
    const size_t digest = document.OutlineDigest();
    if (digest == FShownDigest && !FShown.isEmpty()) return;
    FShownDigest = digest;
    QStringList outline = document.Outline();
    if (outline == FShown) return;
    FShown = std::move(outline);
    const QSignalBlocker quiet(this);
    clear();
    FItems.clear();
    const String rootPath = document.Root()->Name();
    for (const String& line : FShown) {
        const String path = line.section(QStringLiteral(": "), 0, 0);
        const String className = line.section(QStringLiteral(": "), 1);
        const bool isRoot = path == rootPath;
        const String parentPath = isRoot ? String() : ParentPath(path, rootPath);
        QTreeWidgetItem* parent = isRoot ? nullptr : ItemOf(parentPath);
        // A part is shown by its own name, an item by its index.
        String shown = isRoot || parentPath == rootPath ? path : path.mid(parentPath.size());
        if (shown.startsWith(QLatin1Char('.'))) shown.remove(0, 1);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, shown + QStringLiteral(": ") + className);
        item->setToolTip(0, line);
        item->setData(0, PathRole, path);
        FItems.insert(path.toLower(), item);
    }
    // The form shows its components at once, the rest when asked for.
    for (auto it = FItems.cbegin(); it != FItems.cend(); ++it)
        it.value()->setExpanded(FOpen.value(it.key(), !it.value()->parent()));
}

void TComponentTree::ShowSelection(const QStringList& paths)
{
    const QSignalBlocker quiet(this);
    // One selection for all: item by item would cost the square of the count.
    QItemSelection selection;
    QTreeWidgetItem* last = nullptr;
    for (const String& path : paths)
        if (QTreeWidgetItem* item = ItemOf(path)) {
            for (QTreeWidgetItem* up = item->parent(); up && !up->isExpanded(); up = up->parent()) up->setExpanded(true);
            const QModelIndex index = indexFromItem(item);
            selection.select(index, index);
            last = item;
        }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (last) {
        setCurrentItem(last, 0, QItemSelectionModel::NoUpdate);
        scrollToItem(last);
    }
    viewport()->update();
}

QStringList TComponentTree::SelectedPaths() const
{
    QStringList paths;
    for (QTreeWidgetItem* item : selectedItems()) paths << item->data(0, PathRole).toString();
    return paths;
}
