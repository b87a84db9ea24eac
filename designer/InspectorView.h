#pragma once
// The Object Inspector: a row per property of the selection, values drawn by
// the property editors themselves, edited through a drop-down for value
// lists, a "..." button for dialogs and inline text for the rest.

#include "designer/Session.h"

#include <QTableWidget>

class TInspectorView : public QTableWidget {
public:
    explicit TInspectorView(TDesignerSession& session, QWidget* parent = nullptr);
    // Re-reads the rows of the current selection.
    void Refresh();
    TPropertyEditor* EditorAt(int row) const;
    TDesignerSession& Session() const { return FSession; }

private:
    TDesignerSession& FSession;
    std::vector<TPropertyEditor*> FShown;
};
