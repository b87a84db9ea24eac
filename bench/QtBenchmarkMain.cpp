// The entry point of the benchmarks that need Qt widgets: a Qt application
// on the offscreen platform unless another is named, quiet about what that
// platform cannot do. A
// program that defines RunFirstOpen is also run as its own fresh process
// with --first-open=WHICH.

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

int RunFirstOpen(const char* which) __attribute__((weak));

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtWarningMsg) fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    constexpr char firstOpen[] = "--first-open=";
    if (RunFirstOpen && argc == 2 && std::strncmp(argv[1], firstOpen, sizeof firstOpen - 1) == 0)
        return RunFirstOpen(argv[1] + sizeof firstOpen - 1);
    benchmark::Initialize(&argc, argv);
    // The bridge reaches the accessibility bus a moment after start.
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // Under a display with Qt's accessibility bridge forced on, every event
    // is also built for assistive technology: say which run this is.
    benchmark::AddCustomContext("assistive technology bridge", QAccessible::isActive() ? "active" : "inactive");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
