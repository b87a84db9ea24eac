#pragma once
// The component view: the form, its components under it, and under each
// component its persistent parts and collection items, as a tree.

#include "designer/Document.h"

#include <QHash>
#include <QTreeWidget>

class TComponentTree : public QTreeWidget {
public:
    explicit TComponentTree(QWidget* parent = nullptr);
    // Shows the document's outline; branches that were open stay open. An
    // outline like the one shown changes nothing (a change of a value).
    void Rebuild(const TDesignDocument& document);
    // Marks the objects of these paths as selected, without telling anyone.
    void ShowSelection(const QStringList& paths);
    QStringList SelectedPaths() const;
    QTreeWidgetItem* ItemOf(const String& path) const { return FItems.value(path.toLower()); }

private:
    QHash<String, QTreeWidgetItem*> FItems;
    QStringList FShown;
    size_t FShownDigest = 0;
    // Branches the user opened or closed, by path in lower case.
    QHash<String, bool> FOpen;
};
