#pragma once
// The Object Inspector: one row per property of the selection, names on the
// left, values on the right drawn by the property editors themselves. The
// current row gets the controls its editor's attributes ask for, any of them
// at once: a text box unless read-only, a list button for a value list, a
// "..." button for a dialog. Rows of persistent parts expand in place.

#include "designer/Session.h"

#include <QAbstractScrollArea>
#include <QSet>

class QLineEdit;
class QToolButton;
class TValueListPopup;

class TInspectorView : public QAbstractScrollArea {
public:
    explicit TInspectorView(TDesignerSession& session, QWidget* parent = nullptr);
    // Re-reads the rows of the current selection; the current row stays on
    // the property of the same name when there is one.
    void Refresh();
    TDesignerSession& Session() const { return FSession; }

    int RowCount() const;
    // The index of the visible row of the property ("Header.Color"), or -1.
    int IndexOf(const String& path) const;
    int CurrentIndex() const { return FCurrent; }
    // Rectangles in the viewport's coordinates.
    QRect NameRect(int index) const;
    QRect ValueRect(int index) const;
    bool IsEditing() const { return FEditing; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const std::vector<TInspectorRow*>& Rows() const;
    TInspectorRow* CurrentRow() const;
    TPropertyAttributes CurrentAttributes() const;
    int RowPitch() const { return FRowHeight + 1; }
    int SplitX() const;
    QRect GlyphRect(int index) const;
    int IndexAt(QPoint at) const;

    void SetCurrent(int index);
    void ToggleExpanded(int index, bool expanded);
    // Editing starts with the value's text selected, or with typed text.
    void BeginEditing(const String* typed = nullptr);
    // Puts the text box away; with commit, a changed text is applied.
    void EndEditing(bool commit);
    void Apply(const String& path, const String& text);
    void RunEdit();
    void OpenList();
    // An error of the row's editor, said once, naming the property.
    void Report(const String& path, const std::exception& error);
    bool EditKey(QKeyEvent* event);
    void PlaceControls();
    void UpdateScrollRange();
    void EnsureVisible(int index);

    TDesignerSession& FSession;
    int FRowHeight;
    int FCurrent = -1;
    String FCurrentPath;
    bool FEditing = false;
    String FTextBefore;
    // Paths of the rows the user opened, in lower case.
    QSet<String> FExpandedPaths;
    std::vector<TPersistent*> FEditedSelection;
    QLineEdit* FEdit;
    QToolButton* FListButton;
    QToolButton* FDialogButton;
    TValueListPopup* FList;
};
