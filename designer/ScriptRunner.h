#pragma once
// Runs designer scripts: one command a line, each result printed. Commands
// that open a modal window go on reading the script inside its modal loop,
// so that "ui" commands act on the window while it is up.

#include "designer/Session.h"

#include <QPoint>
#include <QTextStream>

#include <functional>
#include <istream>
#include <optional>

class QWidget;
class TControl;
class TForm;

class TScriptRunner {
public:
    // window: what "snapshot" takes a picture of (may be null).
    TScriptRunner(TDesignerSession& session, QTextStream& out, bool strict, QWidget* window = nullptr);
    // Runs every line as it comes (a pipe or a terminal is read a line at a
    // time); 0, or 1 when --strict and a command failed.
    int Run(std::istream& script);

private:
    // Runs lines until `done` says so or the script ends.
    void RunUntil(const std::function<bool()>& done);
    void Execute(const String& line);
    void Print(const String& text) { FOut << text << '\n'; }
    void PrintProperty(const String& name);

    void Edit(const String& property);
    void DoubleClick(const String& component);
    // Places a component of the class with the palette and a click on the form.
    void Drop(const String& className, QPoint at);
    std::optional<String> AnswerFileDialog();
    void Ui(const QStringList& words, const String& rest);
    // The control of the topmost window opened by the script, by name.
    QWidget* UiWidget(const String& name) const;
    // The named control of the modal form when its parent draws it (a label).
    const TControl* UiGraphicControl(const String& name) const;
    QWidget* UiWindow() const;

    // The next line, read when first asked for; null at the end.
    const String* PeekLine();
    void TakeLine();

    TDesignerSession& FSession;
    QTextStream& FOut;
    bool FStrict;
    QWidget* FWindow;
    std::istream* FScript = nullptr;
    std::optional<String> FPeeked;
    // Lines taken so far.
    qsizetype FNext = 0;
    bool FFailed = false;
    std::vector<TForm*> FModalForms;
};
