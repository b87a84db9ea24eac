#pragma once
// The line edit of an edit. Without the focus, a short plain text shows as
// the edit's face (EditFace.h): a number that follows the mouse neither lays
// out nor draws its digits again, and a new text repaints the text area
// alone. With the focus, or for anything more (a selection, a long or
// non-ASCII text, a mask), the line edit paints. A text given while it has
// no focus, and no screen reader listens, is only drawn: the line edit takes
// it on with the focus, or when it must paint it.

#include <QLineEdit>

#include <optional>

class TEditWidget : public QLineEdit {
public:
    explicit TEditWidget(QWidget* parent = nullptr) : QLineEdit(parent) {}
    void ShowText(const QString& text);
    // What it shows, also a text not handed to the line edit yet.
    QString ShownText() const { return FPending ? *FPending : text(); }
    // Hands the line edit the text it shows.
    void Settle();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool PaintsItself(const QPalette& palette) const;
    // The line edit paints, holding the text shown.
    void PaintAsLineEdit(QPaintEvent* event);
    // Inside the frame and the text margins: where the text goes.
    QRect TextArea() const;

    std::optional<QString> FPending;
    // The text area of the last paint, when the edit drew it itself.
    std::optional<QRect> FDrawnArea;
    // What the text area was worked out from, and what it came to.
    struct TTextAreaOf {
        QSize Size;
        const QStyle* Style = nullptr;
        QMargins Margins;
        bool Frame = false;
        QRect Area;
    };
    mutable std::optional<TTextAreaOf> FTextArea;
};
