#pragma once
// The widget of an edit. Without the focus, a short plain text shows exactly
// as the line edit would show it, drawn from a laid-out text kept per font and
// text: an edit whose number follows the mouse (a colour channel) does not lay
// out its digits again on every paint. With the focus, or for anything more
// (a selection, a long or non-ASCII text, a mask), the line edit paints.

#include <QLineEdit>

class TEditWidget : public QLineEdit {
protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool PaintsItself() const;
};
