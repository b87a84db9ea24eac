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

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Options {
    QString Form;
    QString Script;
    QString Package = QStringLiteral(ZYRPLAN_DEFAULT_PACKAGE);
    QString Tour = QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/tour.script");
    QString DemoDir;
    bool Strict = false;
};

// Whether an X server answers at DISPLAY (":N", ":N.S" or "host:N").
bool CanOpenXDisplay(const QByteArray& display)
{
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0) return false;
    const QByteArray host = display.left(colon);
    bool ok = false;
    const int number = display.mid(colon + 1).split('.').value(0).toInt(&ok);
    if (!ok) return false;
    if (host.isEmpty() || host == "unix") {
        const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0) close(fd);
        return connected;
    }
    addrinfo* found = nullptr;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    if (getaddrinfo(host.constData(), QByteArray::number(6000 + number).constData(), &hints, &found) != 0) return false;
    bool connected = false;
    for (addrinfo* a = found; a && !connected; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        connected = fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        if (fd >= 0) close(fd);
    }
    freeaddrinfo(found);
    return connected;
}

// Why no window can be shown, or empty text when one can. A DISPLAY that
// names no running server counts as no display.
std::string DisplayProblem()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) return "No display found";
    if (CanOpenXDisplay(display)) return {};
    return "Cannot open the display " + display.toStdString();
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
    const std::string displayProblem = DisplayProblem();
    const bool headless = !displayProblem.empty();
    if (headless) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (options.Script.isEmpty()) {
            std::cout << displayProblem << ": running the demo tour " << options.Tour.toStdString()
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
