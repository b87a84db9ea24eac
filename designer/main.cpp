// zyrplan-designer: the form designer that hosts the planner's design-time
// package. With --script it runs a script of commands and prints each result;
// without a display it runs the demo tour under the offscreen platform.

#include "designer/CommandLine.h"
#include "designer/DisplayProbe.h"
#include "designer/MainWindow.h"
#include "designer/ScriptRunner.h"
#include "designer/Session.h"
#include "host/data/SQLiteDataSet.h"
#include "host/vcl/Application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

namespace {

// Puts the demo form and its database into the folder, unless already there.
QString PrepareDemo(const QString& dir)
{
    QDir().mkpath(dir);
    const QString form = QDir(dir).filePath(QStringLiteral("demo.dfm"));
    const QString database = QDir(dir).filePath(QStringLiteral("demo.db"));
    if (!QFile::exists(form)) {
        if (!QFile::copy(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.dfm"), form))
            throw EWriteError(QStringLiteral("Cannot write %1").arg(form));
        // The copy has the source tree's mode, perhaps read-only; a form the user already has keeps its own.
        QFile::setPermissions(form, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    if (!QFile::exists(database)) {
        QFile sql(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.sql"));
        if (!sql.open(QIODevice::ReadOnly)) throw EReadError(QStringLiteral("Cannot read %1").arg(sql.fileName()));
        CreateDatabase(database, sql.readAll());
    }
    return form;
}

// The script's lines as they come: standard input is read a line at a time.
std::unique_ptr<std::istream> OpenScript(const QString& name)
{
    if (name == QLatin1String("-")) return std::make_unique<std::istream>(std::cin.rdbuf());
    auto file = std::make_unique<std::ifstream>(QFile::encodeName(name).toStdString());
    if (!*file)
        throw EReadError(
            QStringLiteral("Cannot read the script %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno))));
    return file;
}

// Whether the line asks for a script, before Qt has read it.
bool AsksForScript(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--script") == 0 || std::strncmp(argv[i], "--script=", 9) == 0) return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string displayProblem = DisplayProblem(argc, argv);
    const bool headless = !displayProblem.empty();
    if (headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (headless || AsksForScript(argc, argv)) {
        // Notes of the offscreen platform would only clutter the transcript.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
        });
    }
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(ZYRPLAN_VERSION));
    std::optional<TCommandLine> read = ReadCommandLine(QStringLiteral(ZYRPLAN_DEFAULT_PACKAGE));
    if (!read) return 2;
    TCommandLine& options = *read;
    if (headless && options.Script.isEmpty()) {
        const QString tour = QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/tour.script");
        std::cout << displayProblem << ": running the demo tour " << tour.toStdString()
                  << " under the offscreen platform; screenshots go to out/.\n";
        options.Script = tour;
    }
    // Not the application's display name: Qt would add it to the title of
    // every window, the platform's forms too, which are titled by their captions.
    Application->Title = QStringLiteral("ZYRPLAN Designer");
    QTextStream out(stdout);
    try {
        if (!options.DemoDir.isEmpty()) options.Form = PrepareDemo(options.DemoDir);
        // A script's errors, also those of handlers inside windows, are part
        // of its transcript: a message box would wait for a person.
        if (!options.Script.isEmpty())
            Application->OnException = [&out](const String& message) { out << "error: " << message << '\n'; };
        TDesignerSession session(options.Package);
        session.LoadDesignPackage();
        if (!options.Form.isEmpty()) session.Document().Open(options.Form);
        const std::optional<TRecovery::TLeftBehind> leftBehind = session.Recovery().LeftBehind();
        if (!options.Script.isEmpty()) {
            if (leftBehind) {
                const String form = leftBehind->FormFile.isEmpty() ? QStringLiteral("a new form") : leftBehind->FormFile;
                out << "recovery: " << form << '\n';
            }
            TMainWindow window(session);
            window.show();
            const std::unique_ptr<std::istream> script = OpenScript(options.Script);
            return TScriptRunner(session, out, options.Strict, &window).Run(*script);
        }
        TMainWindow desktop(session, TMainWindow::TSettings::Remembered);
        desktop.show();
        if (leftBehind) desktop.OfferRecovery(*leftBehind);
        return app.exec();
    } catch (const Exception& e) {
        std::cerr << "zyrplan-designer: " << e.Message().toStdString() << '\n';
        return 1;
    }
}
