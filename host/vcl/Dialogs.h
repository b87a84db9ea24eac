#pragma once
// The platform's file dialogs. A dialog asks the user through a runner that
// tests replace, so that a test can answer for the user.

#include "host/vcl/Components.h"

#include <QStringList>

#include <functional>
#include <optional>

// What an open-file dialog asks.
struct TOpenFileRequest {
    String Title;
    // The platform's filter text as the caller set it, and as Qt name filters.
    String Filter;
    QStringList NameFilters;
    String InitialFileName;
};
// The chosen file, or nothing when the user cancels.
using TOpenFileRunner = std::function<std::optional<String>(const TOpenFileRequest&)>;

// Installs a runner for every open-file dialog; an empty runner restores the
// one that shows Qt's file dialog. Returns the runner that was installed.
TOpenFileRunner SetOpenFileRunner(TOpenFileRunner runner);

// "Description|Patterns|..." (patterns separated by ';', a trailing bar
// allowed) as Qt name filters, "Description (*.a *.b)".
QStringList FilterToNameFilters(const String& filter);

class TOpenDialog : public TComponent {
    ZYRPLAN_DECLARE_CLASS(TOpenDialog)

public:
    using TComponent::TComponent;

    String Filter;
    String Title;
    const String& GetFileName() const { return FFileName; }
    void SetFileName(const String& name) { FFileName = name; }
    // Runs modally; true, with FileName set, when the user confirmed a file.
    bool Execute();

private:
    String FFileName;
};

class TOpenPictureDialog : public TOpenDialog {
    ZYRPLAN_DECLARE_CLASS(TOpenPictureDialog)

public:
    using TOpenDialog::TOpenDialog;
};
