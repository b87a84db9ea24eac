#pragma once
// An edit's place on its form. It draws the edit's face (EditFace.h) until
// the edit needs a line edit: for the focus (and with it the keys), a click
// or a drag, a text the face cannot show, or a screen reader. The line edit
// then lies over the place for good, as its focus proxy, and the place hands
// it what of the mouse still reaches the place (the press that made it and
// what follows that press). A form's edits mostly show numbers nobody types
// into, and a line edit is the costliest widget of such a form to make.

#include <QFont>
#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class TEditWidget;

class TEditHolder : public QWidget {
public:
    TEditHolder();
    void ShowText(const QString& text);
    QString ShownText() const;
    // The line edit, made when first asked for.
    TEditWidget* LineEdit();
    // The line edit, if it was made.
    TEditWidget* MadeLineEdit() const { return FLine; }
    // A user's change of the text.
    std::function<void()> OnEdited;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Whether the face draws the edit as it stands, the text's fit aside.
    bool FaceDraws() const;
    // Whether the face can show what the edit shows: once it shows, the
    // text must fit too.
    bool FaceMayShow() const;
    // Whether a text fits the text area, known by the text alone in the
    // edit's size, style and font: a number that follows the mouse is asked
    // about on each move.
    bool Fits(const QString& text) const;
    // Inside the frame: where the text goes.
    QRect TextArea() const;

    TEditWidget* FLine = nullptr;
    // An event of the mouse is on its way through the line edit.
    bool FForwarding = false;
    QString FText;
    // The text area of the last paint, when the face was drawn.
    std::optional<QRect> FDrawnArea;
    // What the text area was worked out from, and what it came to.
    struct TTextAreaOf {
        QSize Size;
        const QStyle* Style = nullptr;
        QRect Area;
    };
    mutable std::optional<TTextAreaOf> FTextArea;
    struct TFits {
        QSize Size;
        const QStyle* Style = nullptr;
        QFont Font;
        QHash<QString, bool> Texts;
    };
    mutable std::optional<TFits> FFits;
};
