#pragma once
// The widget of an edit. Without the focus, a short plain text shows exactly
// as the line edit would show it, drawn from a laid-out text kept per font and
// text: an edit whose number follows the mouse (a colour channel) does not lay
// out its digits again on every paint. With the focus, or for anything more
// (a selection, a long or non-ASCII text, a mask), the line edit paints.
// A text given while it has no focus, and no screen reader listens, is only
// drawn: the line edit takes it on with the focus, or when it must paint it.

#include <QLineEdit>

#include <optional>

class TEditWidget : public QLineEdit {
public:
    void ShowText(const QString& text);
    // What it shows, also a text not handed to the line edit yet.
    QString ShownText() const { return FPending ? *FPending : text(); }
    // Hands the line edit the text it shows.
    void Settle();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool PaintsItself() const;

    std::optional<QString> FPending;
};
