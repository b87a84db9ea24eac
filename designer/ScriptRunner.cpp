/*
 * Turns a text script into calls on the designer session and prints what came of them. Run drives
 * RunUntil, which peeks at a line, takes it, hands it to Execute and turns exceptions into printed
 * errors. The loop is re-entrant: while Edit has a modal window or a file dialog up, callbacks
 * read further lines from the same stream, so FPeeked, FNext and FModalForms are shared by all
 * nesting levels. "ui" commands go to the innermost modal form, or else to the collection editor
 * opened last.
 */
#include "designer/ScriptRunner.h"

#include "designer/ComponentPalette.h"
#include "designer/FormSurface.h"
#include "designer/MainWindow.h"
#include "designer/Preview.h"
#include "designer/UiActions.h"
#include "host/design/CollectionEditor.h"
#include "host/design/EditorRegistry.h"
#include "host/vcl/Dialogs.h"
#include "host/vcl/Forms.h"

#include <QApplication>
#include <QToolButton>

namespace {

// The text after the first `count` words of the line.
String RestAfter(const String& line, int count)
{
    // With "set Caption  a b" and a count of 2, `at` stops at 11, just behind "Caption"; one space
    // is dropped and " a b" is returned. A line with fewer words gives an empty string.
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        while (at < line.size() && line[at].isSpace()) ++at;
        while (at < line.size() && !line[at].isSpace()) ++at;
    }
    // Only one separator goes, so further leading spaces belong to the value.
    if (at < line.size() && line[at].isSpace()) ++at;
    return line.mid(at);
}

// The collection editor opened last, if one is open.
TCollectionEditor* OpenCollectionEditor()
{
    const std::vector<TCollectionEditor*> open = OpenCollectionEditors();
    return open.empty() ? nullptr : open.back();
}

} // namespace

TScriptRunner::TScriptRunner(TDesignerSession& session, QTextStream& out, bool strict, QWidget* window)
    : FSession(session), FOut(out), FStrict(strict), FWindow(window)
{
}

// The condition is never true, so only the end of the stream stops the loop. A failed command does
// not end the run; it only changes the result, and only when FStrict is set.
int TScriptRunner::Run(std::istream& script)
{
    FScript = &script;
    FNext = 0;
    RunUntil([] { return false; });
    FOut.flush();
    return FStrict && FFailed ? 1 : 0;
}

// The line stays in FPeeked until TakeLine, so a nested reader can look at it and leave it for the
// outer one. The pointer leads into FPeeked and is dead after TakeLine; callers copy the text
// first.
const String* TScriptRunner::PeekLine()
{
    if (!FPeeked) {
        // No timer runs while the next line is awaited.
        FSession.Recovery().WritePending();
        std::string line;
        if (!FScript || !std::getline(*FScript, line)) return nullptr;
        // Trimming also removes the carriage return of a CRLF file, and any spaces at the end of a
        // value.
        FPeeked = QString::fromUtf8(line).trimmed();
    }
    return &*FPeeked;
}

// Blank lines and remarks count in FNext too; AnswerFileDialog relies on that to see that a line
// was consumed.
void TScriptRunner::TakeLine()
{
    FPeeked.reset();
    ++FNext;
}

void TScriptRunner::RunUntil(const std::function<bool()>& done)
{
    // `done` is asked before the next line is read, so once a window has closed, the following
    // line is neither awaited nor taken here but left to the outer loop.
    while (!done() && PeekLine()) {
        const String line = *PeekLine();
        // Taken before it is executed, because Execute may come back into RunUntil, which would
        // otherwise run the same line again.
        TakeLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        try {
            Execute(line);
        } catch (const std::exception& e) {
            // The host's own exceptions carry their text as a String; for others what() is read as
            // UTF-8.
            const auto* platform = dynamic_cast<const Exception*>(&e);
            Print(QStringLiteral("error: ") + (platform ? platform->Message() : QString::fromUtf8(e.what())));
            FFailed = true;
        }
        // Flushed after each command, so that a program at the other end of a pipe sees the answer
        // before it sends the next line.
        FOut.flush();
    }
}

// Reads the value back from the inspector's row, so after "set" the output shows what the property
// now holds, not the text that was given.
void TScriptRunner::PrintProperty(const String& name)
{
    TPropertyEditor* editor = FSession.Inspector().Row(name);
    Print(editor->GetName() + QStringLiteral(" = ") + TInspector::ValueText(editor));
}

void TScriptRunner::Execute(const String& line)
{
    // RunUntil has dropped empty lines, so there is a first word. The command's case does not
    // matter, while arguments keep theirs.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const String command = words[0].toLower();
    // The command itself is not counted: need(3) for "drop" asks for four words.
    const auto need = [&words, &command](int count) {
        if (words.size() < count + 1)
            throw EInvalidOperation(QStringLiteral("%1 needs %2 argument(s)").arg(command).arg(count));
    };
    TDesignDocument& doc = FSession.Document();
    TInspector& inspector = FSession.Inspector();
    if (command == QLatin1String("open")) {
        need(1);
        // The rest of the line, not words[1], so that file names may contain spaces.
        FSession.Open(RestAfter(line, 1));
        Print(QStringLiteral("opened ") + doc.FileName());
    } else if (command == QLatin1String("save")) {
        need(1);
        doc.Save(RestAfter(line, 1));
        Print(QStringLiteral("saved ") + doc.FileName());
    } else if (command == QLatin1String("preview")) {
        need(1);
        WritePreview(doc, RestAfter(line, 1));
        Print(QStringLiteral("preview ") + RestAfter(line, 1));
    } else if (command == QLatin1String("new")) {
        FSession.New();
        Print(QStringLiteral("new form ") + doc.Root()->Name());
    } else if (command == QLatin1String("components")) {
        for (const String& l : doc.Outline()) Print(l);
    } else if (command == QLatin1String("select")) {
        need(1);
        FSession.SelectPaths(words.mid(1));
        Print(QStringLiteral("selected ") + words.mid(1).join(QLatin1Char(' ')));
    } else if (command == QLatin1String("props")) {
        for (TPropertyEditor* editor : inspector.Rows())
            Print(editor->GetName() + QStringLiteral(" = ") + TInspector::ValueText(editor));
    } else if (command == QLatin1String("get")) {
        need(1);
        PrintProperty(words[1]);
    } else if (command == QLatin1String("set")) {
        need(1);
        // "set Caption" with nothing behind it passes need(1) and sets an empty text.
        FSession.SetValue(words[1], RestAfter(line, 2));
        PrintProperty(words[1]);
    } else if (command == QLatin1String("values")) {
        need(1);
        TPropertyEditor* editor = inspector.Row(words[1]);
        QStringList values;
        editor->GetValues([&values](const String& v) { values << v; });
        // Values keep the editor's order unless it asks for sorting.
        if (editor->GetAttributes().Contains(TPropertyAttribute::paSortList))
            values.sort(Qt::CaseInsensitive);
        for (const String& v : values) Print(v);
    } else if (command == QLatin1String("editor")) {
        need(1);
        Print(inspector.Row(words[1])->ClassName());
    } else if (command == QLatin1String("attributes")) {
        need(1);
        Print(AttributeNames(inspector.Row(words[1])->GetAttributes()));
    } else if (command == QLatin1String("edit")) {
        need(1);
        Edit(words[1]);
    } else if (command == QLatin1String("drop")) {
        need(3);
        Drop(words[1], QPoint(StrToInt(words[2]), StrToInt(words[3])));
    } else if (command == QLatin1String("dblclick")) {
        need(1);
        DoubleClick(words[1]);
    } else if (command == QLatin1String("ui")) {
        need(1);
        Ui(words, line);
    } else if (command == QLatin1String("snapshot")) {
        need(1);
        if (!FWindow) throw EInvalidOperation(QStringLiteral("No designer window to take a picture of"));
        SaveSnapshot(FWindow, RestAfter(line, 1));
        Print(QStringLiteral("snapshot ") + RestAfter(line, 1));
    } else if (command == QLatin1String("packages")) {
        for (const TPackage* p : LoadedPackages()) {
            Print(p->Name() + QStringLiteral(": ") + p->Description());
            Print(QStringLiteral("  requires ") + p->Info().Requires.join(QStringLiteral(", ")));
            Print(QStringLiteral("  contains ") + p->Info().Contains.join(QStringLiteral(", ")));
        }
    } else if (command == QLatin1String("registrations")) {
        int n = 0;
        for (const TEditorRegistration& r : EditorRegistrations()) {
            // Registrations without a module are left out and use up no number.
            if (r.Module.isEmpty()) continue;
            const String target = r.IsComponentEditor ? QStringLiteral("component editor")
                                                      : r.PropertyType->Name + QLatin1Char(' ') +
                                                            (r.PropertyName.isEmpty() ? QStringLiteral("(every)")
                                                                                      : r.PropertyName);
            // The texts go in with one call, so a percent sign in a name is not taken for a
            // placeholder.
            Print(QStringLiteral("%1. %2 %3 -> %4 (%5)")
                      .arg(++n)
                      .arg(r.ComponentClass->ClassName(), target, r.EditorClass->ClassName(), r.Module));
        }
    } else if (command == QLatin1String("undo") || command == QLatin1String("redo")) {
        const bool undo = command == QLatin1String("undo");
        if (undo ? !doc.CanUndo() : !doc.CanRedo())
            throw EInvalidOperation(QStringLiteral("Nothing to %1").arg(command));
        undo ? FSession.Undo() : FSession.Redo();
        // Stepping back can reach the state last saved, so the result says which of the two it is.
        Print(command + (doc.IsModified() ? QStringLiteral(": modified") : QStringLiteral(": as saved")));
    } else if (command == QLatin1String("recover")) {
        if (words.size() > 1 && words[1].toLower() == QLatin1String("discard"))
            Print(QStringLiteral("discarded the recovery copy of ") + FSession.DiscardLeftBehind());
        else
            Print(QStringLiteral("recovered ") + FSession.RecoverLeftBehind());
    } else if (command == QLatin1String("reload-package")) {
        FSession.ReloadPackage();
        Print(QStringLiteral("reloaded ") + FSession.Package()->Name());
    } else {
        throw EInvalidOperation(QStringLiteral("Unknown command %1").arg(words[0]));
    }
}

// Installs the answers for a modal window and a file dialog first, then calls the editor. The call
// does not return while a modal window is up, so the script goes on inside these callbacks.
void TScriptRunner::Edit(const String& property)
{
    TPropertyEditor* editor = FSession.Inspector().Row(property);
    // A modal window the edit opens reads the following lines while it is up.
    PushModalScript([this](TForm& form) {
        FModalForms.push_back(&form);
        // RunUntil below stops as soon as the form is not visible; without this wait it could stop
        // before its first line.
        WaitUntilShown(form.Handle());
        Print(QStringLiteral("window ") + form.Caption());
        RunUntil([&form] { return !form.Handle()->isVisible(); });
        FModalForms.pop_back();
    });
    TOpenFileRunner previous = SetOpenFileRunner([this](const TOpenFileRequest& request) {
        Print(QStringLiteral("file dialog ") + request.NameFilters.join(QStringLiteral(";;")));
        return AnswerFileDialog();
    });
    // A destructor does the clearing up, so it also happens when the editor throws, and the
    // callbacks that capture `this` do not stay installed.
    struct Restore {
        TOpenFileRunner& Previous;
        ~Restore()
        {
            SetOpenFileRunner(std::move(Previous));
            ClearModalScripts();
        }
    } restore{previous};
    {
        // While this lives, lines run inside the window such as "open" or "reload-package" are
        // refused by the session. The scope ends before the property is printed.
        const TDesignerSession::TEditorCall call(FSession);
        FSession.Document().Change([editor] { editor->Edit(); });
    }
    PrintProperty(property);
}

// Gives the file of "ui choose", or nothing for "ui cancel". Other lines met before the answer are
// executed as usual, and the end of the script counts as a cancel.
std::optional<String> TScriptRunner::AnswerFileDialog()
{
    while (const String* next = PeekLine()) {
        const String line = *next;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 2 && words[0] == QLatin1String("ui") && words[1] == QLatin1String("choose")) {
            TakeLine();
            return RestAfter(line, 2);
        }
        if (words.size() >= 2 && words[0] == QLatin1String("ui") && words[1] == QLatin1String("cancel")) {
            TakeLine();
            return std::nullopt;
        }
        // Runs a single line at this level: with FNext at 7 the condition is false, taking the
        // line makes it 8, and the loop stops. The next line is then checked for an answer again.
        RunUntil([this, start = FNext] { return FNext > start; });
    }
    return std::nullopt;
}

void TScriptRunner::Drop(const String& className, QPoint at)
{
    // Each step passes null on, so a missing window, one that is not a TMainWindow and an unknown
    // class all end in the same error.
    auto* window = dynamic_cast<TMainWindow*>(FWindow);
    TComponentPalette* palette = window ? window->Palette() : nullptr;
    TFormSurface* surface = window ? window->Surface() : nullptr;
    QToolButton* button = palette ? palette->ButtonOf(className) : nullptr;
    if (!button || !surface) throw EInvalidOperation(QStringLiteral("The palette has no %1").arg(className));
    // As a person does it: the palette button, then the place on the form.
    Click(button, button->rect().center(), Qt::LeftButton);
    // Placing is recognised by the selection: a new component becomes the selected one, so
    // unchanged paths mean that the click placed nothing.
    const QStringList before = FSession.SelectedPaths();
    Click(surface, at, Qt::LeftButton);
    const QStringList after = FSession.SelectedPaths();
    if (after == before) throw EInvalidOperation(QStringLiteral("Nothing was placed"));
    Print(QStringLiteral("placed ") + after.join(QLatin1Char(' ')));
}

void TScriptRunner::DoubleClick(const String& component)
{
    // Find can also return an object that is no component, such as a collection item; the cast
    // turns that into the same error.
    auto* target = dynamic_cast<TComponent*>(FSession.Document().Find(component));
    if (!target) throw EInvalidOperation(QStringLiteral("No component %1 in the form").arg(component));
    const std::unique_ptr<TComponentEditor> editor = CreateComponentEditor(target, &FSession.Document());
    Print(QStringLiteral("component editor ") + editor->ClassName());
    // Remembered before the edit, to tell a new window from one that was already in front.
    const TCollectionEditor* before = OpenCollectionEditor();
    {
        const TDesignerSession::TEditorCall call(FSession);
        editor->Edit();
    }
    // Only a window this double-click brought up is reported.
    if (TCollectionEditor* window = OpenCollectionEditor(); window && window != before) {
        WaitUntilShown(window);
        Print(QStringLiteral("window ") + window->windowTitle());
    }
}

QWidget* TScriptRunner::UiWindow() const
{
    if (!FModalForms.empty()) return FModalForms.back()->Handle();
    return OpenCollectionEditor();
}

// Null for a control with a handle of its own, for an unknown name and when no modal form is up.
const TControl* TScriptRunner::UiGraphicControl(const String& name) const
{
    if (FModalForms.empty()) return nullptr;
    const auto* control = dynamic_cast<const TControl*>(FModalForms.back()->FindComponent(name));
    return control && !control->Handle() ? control : nullptr;
}

QWidget* TScriptRunner::UiWidget(const String& name) const
{
    // With a modal form up only its components are searched; a collection editor behind it is out
    // of reach. In a collection editor the name is the Qt object name.
    if (!FModalForms.empty()) {
        auto* control = dynamic_cast<TControl*>(FModalForms.back()->FindComponent(name));
        if (control && control->Handle()) return control->Handle();
        if (control)
            throw EInvalidOperation(QStringLiteral("%1 is drawn by its parent: a script can only read it").arg(name));
    } else if (QWidget* window = UiWindow()) {
        if (auto* child = window->findChild<QWidget*>(name)) return child;
    }
    throw EInvalidOperation(QStringLiteral("No control %1 in the window").arg(name));
}

void TScriptRunner::Ui(const QStringList& words, const String& line)
{
    const String action = words[1].toLower();
    QWidget* window = UiWindow();
    if (!window) throw EInvalidOperation(QStringLiteral("No window is open"));
    // Indexes count from "ui" itself: in "ui click Grid1 10 20 right" the point is words 3 and 4,
    // and the button is word 5.
    const auto number = [&words](int index) {
        if (index >= words.size()) throw EInvalidOperation(QStringLiteral("ui %1 needs more arguments").arg(words[1]));
        return StrToInt(words[index]);
    };
    const auto point = [&number](int index) { return QPoint(number(index), number(index + 1)); };
    if (action == QLatin1String("key")) {
        PressKey(window, words.value(2));
        return Print(QStringLiteral("key ") + words.value(2));
    }
    if (action == QLatin1String("close")) {
        window->close();
        return Print(QStringLiteral("closed"));
    }
    if (action == QLatin1String("snapshot")) {
        SaveSnapshot(window, RestAfter(line, 2));
        return Print(QStringLiteral("snapshot ") + RestAfter(line, 2));
    }
    // AnswerFileDialog takes these two while a dialog waits, so one that arrives here has no
    // dialog to answer.
    if (action == QLatin1String("choose") || action == QLatin1String("cancel"))
        throw EInvalidOperation(QStringLiteral("No file dialog is open"));
    // Actions on the whole window are done by now; those below need a control.
    if (words.size() < 3) throw EInvalidOperation(QStringLiteral("ui %1 needs a control name").arg(words[1]));
    const String name = words[2];
    // A control drawn by its parent has no widget, so "get" reads its caption here; other actions
    // fall through to UiWidget, which refuses them.
    if (const TControl* graphic = UiGraphicControl(name); graphic && action == QLatin1String("get"))
        return Print(name + QStringLiteral(" = ") + graphic->Caption());
    QWidget* widget = UiWidget(name);
    if (action == QLatin1String("get")) return Print(name + QStringLiteral(" = ") + ControlValue(widget));
    if (action == QLatin1String("type")) return TypeText(widget, RestAfter(line, 3));
    if (action == QLatin1String("clear")) return TypeText(widget, String());
    if (action == QLatin1String("click"))
        return Click(widget, point(3), words.value(5) == QLatin1String("right") ? Qt::RightButton : Qt::LeftButton);
    if (action == QLatin1String("press")) return Mouse(widget, QEvent::MouseButtonPress, point(3), true);
    if (action == QLatin1String("release")) return Mouse(widget, QEvent::MouseButtonRelease, point(3), false);
    // The button counts as held only with the word "held" after the point; "hover" is the same
    // move without it.
    if (action == QLatin1String("move"))
        return Mouse(widget, QEvent::MouseMove, point(3), words.value(5) == QLatin1String("held"));
    if (action == QLatin1String("hover")) return Mouse(widget, QEvent::MouseMove, point(3), false);
    // From the point in words 3 and 4 to the one in words 5 and 6.
    if (action == QLatin1String("drag")) return Drag(widget, point(3), point(5));
    if (action == QLatin1String("cell")) return SelectGridCell(widget, number(3), number(4));
    if (action == QLatin1String("page")) return SelectPage(widget, number(3));
    if (action == QLatin1String("pixel"))
        return Print(QStringLiteral("%1(%2,%3) = $%4").arg(name).arg(number(3)).arg(number(4)).arg(
            IntToHex(PixelAt(widget, point(3)), 8)));
    throw EInvalidOperation(QStringLiteral("Unknown ui command %1").arg(words[1]));
}
