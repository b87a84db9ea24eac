// zyrplan-designer: the form designer that hosts the planner's design-time
// package. With --script it runs a script of commands and prints each result;
// without a display it runs the demo tour under the offscreen platform.

#include "designer/MainWindow.h"
#include "designer/ScriptRunner.h"
#include "designer/Session.h"
#include "host/data/SQLiteDataSet.h"
#include "host/vcl/Application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <iostream>

namespace {

struct Options {
    QString Form;
    QString Script;
    QString Package = QStringLiteral(ZYRPLAN_DEFAULT_PACKAGE);
    QString Tour = QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/tour.script");
    QString DemoDir;
    bool Strict = false;
};

bool HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int Usage()
{
    std::cerr << "usage: zyrplan-designer [FORM | --demo DIR] [--script FILE|-] [--strict] [--package FILE]\n";
    return 2;
}

// Puts the demo form and its database into the folder, unless already there.
QString PrepareDemo(const QString& dir)
{
    QDir().mkpath(dir);
    const QString form = QDir(dir).filePath(QStringLiteral("demo.dfm"));
    const QString database = QDir(dir).filePath(QStringLiteral("demo.db"));
    if (!QFile::exists(form) && !QFile::copy(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.dfm"), form))
        throw EWriteError(QStringLiteral("Cannot write %1").arg(form));
    QFile::setPermissions(form, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!QFile::exists(database)) {
        QFile sql(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.sql"));
        if (!sql.open(QIODevice::ReadOnly)) throw EReadError(QStringLiteral("Cannot read %1").arg(sql.fileName()));
        CreateDatabase(database, sql.readAll());
    }
    return form;
}

QStringList ReadScript(const QString& name)
{
    QFile file;
    const bool ok = name == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                               : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!ok) throw EReadError(QStringLiteral("Cannot read the script %1: %2").arg(name, file.errorString()));
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--script") && i + 1 < argc)
            options.Script = QString::fromLocal8Bit(argv[++i]);
        else if (arg == QLatin1String("--package") && i + 1 < argc)
            options.Package = QString::fromLocal8Bit(argv[++i]);
        else if (arg == QLatin1String("--demo") && i + 1 < argc)
            options.DemoDir = QString::fromLocal8Bit(argv[++i]);
        else if (arg == QLatin1String("--strict"))
            options.Strict = true;
        else if (arg.startsWith(QLatin1String("--")) || !options.Form.isEmpty())
            return Usage();
        else
            options.Form = arg;
    }
    const bool headless = !HasDisplay();
    if (headless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (options.Script.isEmpty()) {
            std::cout << "No display found: running the demo tour " << options.Tour.toStdString()
                      << " under the offscreen platform; screenshots go to out/.\n";
            options.Script = options.Tour;
        }
    }
    if (headless || !options.Script.isEmpty()) {
        // Notes of the offscreen platform would only clutter the transcript.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << '\n';
        });
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("ZYRPLAN Designer"));
    QTextStream out(stdout);
    try {
        if (!options.DemoDir.isEmpty()) {
            if (!options.Form.isEmpty()) return Usage();
            options.Form = PrepareDemo(options.DemoDir);
        }
        TDesignerSession session(options.Package);
        session.LoadDesignPackage();
        if (!options.Form.isEmpty()) session.Document().Open(options.Form);
        TMainWindow window(session);
        if (!options.Script.isEmpty()) {
            // Errors of handlers inside windows are part of the transcript.
            Application->OnException = [&out](const String& message) { out << "error: " << message << '\n'; };
            window.show();
            return TScriptRunner(session, out, options.Strict, &window).Run(ReadScript(options.Script));
        }
        window.show();
        return app.exec();
    } catch (const Exception& e) {
        std::cerr << "zyrplan-designer: " << e.Message().toStdString() << '\n';
        return 1;
    }
}
