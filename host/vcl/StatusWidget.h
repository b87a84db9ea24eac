#pragma once
// The widget of a status bar: a sunken panel with one line of text, drawn
// where and as a label with an indent draws it, without a label's text
// machinery (its layout, size hints, text document and the accessible
// interface it builds on every new text) for a text that follows the mouse.

#include <QFrame>

class TStatusWidget : public QFrame {
public:
    TStatusWidget();
    const QString& Text() const { return FText; }
    void SetText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FText;
};
