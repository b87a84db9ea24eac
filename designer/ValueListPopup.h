#pragma once
// The drop-down list of a property's values: opens at the current value,
// applies an entry on a click or Enter, closes on Escape or a click outside
// and keeps the old value then.

#include "host/design/PropertyDrawing.h"

#include <QListWidget>

#include <functional>

class TValueListPopup : public QListWidget {
public:
    explicit TValueListPopup(QWidget* parent);
    // Shows the values below the cell (global coordinates); each entry drawn
    // by the editor when it draws its lists.
    void Open(const QStringList& values, const String& current, ICustomPropertyListDrawing* drawing, const QRect& cell);
    std::function<void(const String&)> OnChosen;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Choose(QListWidgetItem* item);
};
