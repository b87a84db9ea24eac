// What a person feels of the designer: opening the demo form with the
// inspector showing, and moving the selection between parts.

#include "designer/InspectorView.h"
#include "designer/MainWindow.h"
#include "designer/Session.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

TDesignerSession* TheSession = nullptr;

TDesignerSession& Session() { return *TheSession; }

void OpenDemoWithInspector(benchmark::State& state)
{
    TDesignerSession& session = Session();
    for (auto _ : state) {
        session.Document().Open(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.dfm"));
        TMainWindow window(session);
        window.show();
        session.SelectPaths({QStringLiteral("WebPlanner1.Header")});
        window.repaint();
        window.findChild<TInspectorView*>()->repaint();
    }
}
BENCHMARK(OpenDemoWithInspector)->Unit(benchmark::kMillisecond);

void SwitchSelection(benchmark::State& state)
{
    TDesignerSession& session = Session();
    session.Document().Open(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.dfm"));
    TMainWindow window(session);
    window.show();
    auto* inspector = window.findChild<TInspectorView*>();
    const QStringList parts = {QStringLiteral("WebPlanner1.Header"), QStringLiteral("WebPlanner1.Bands")};
    int n = 0;
    for (auto _ : state) {
        session.SelectPaths({parts[n++ % 2]});
        inspector->repaint();
    }
}
BENCHMARK(SwitchSelection)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtWarningMsg) fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    TDesignerSession session(QStringLiteral(ZYRPLAN_PACKAGE_FILE));
    session.LoadDesignPackage();
    TheSession = &session;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
