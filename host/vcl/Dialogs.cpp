/*
 * Asks for a file through one process-wide runner: Execute packs the dialog's fields into a
 * request, and the installed function, Qt's dialog by default, answers with a path or nothing.
 */
#include "host/vcl/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

ZYRPLAN_IMPLEMENT_CLASS(TOpenDialog, TComponent, nullptr)
ZYRPLAN_IMPLEMENT_CLASS(TOpenPictureDialog, TOpenDialog, nullptr)

namespace {

std::optional<String> RunQtFileDialog(const TOpenFileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.Title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.NameFilters.isEmpty()) dialog.setNameFilters(request.NameFilters);
    if (!request.InitialFileName.isEmpty()) dialog.selectFile(request.InitialFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

// Returned by reference so that SetOpenFileRunner can replace the stored function in place.
TOpenFileRunner& CurrentRunner()
{
    static TOpenFileRunner runner = RunQtFileDialog;
    return runner;
}

} // namespace

TOpenFileRunner SetOpenFileRunner(TOpenFileRunner runner)
{
    TOpenFileRunner previous = std::move(CurrentRunner());
    // The move above left the slot unspecified, so it must be refilled; calling an empty function
    // would throw.
    CurrentRunner() = runner ? std::move(runner) : TOpenFileRunner(RunQtFileDialog);
    return previous;
}

QStringList FilterToNameFilters(const String& filter)
{
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes whole pairs only: "A|*.a|" splits into three parts, and the empty third is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // The description often repeats the patterns in brackets; Qt reads the
        // last bracket as the pattern list, so ours replaces it.
        String description = parts[i];
        description.remove(trailingPatterns);
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (String& p : patterns) p = p.trimmed();
        // "Pics (*.bmp)|*.bmp;*.jpg" gives "Pics (*.bmp *.jpg)"; the two-argument arg leaves a
        // "%2" inside the description alone.
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

bool TOpenDialog::Execute()
{
    const std::optional<String> chosen = CurrentRunner()({Title, Filter, FilterToNameFilters(Filter), FFileName});
    // Cancelling keeps the earlier file name, which the next run offers again.
    if (!chosen) return false;
    FFileName = *chosen;
    return true;
}
