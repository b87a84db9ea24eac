// What a person feels of the designer: opening the demo form with the
// inspector showing, and moving the selection between parts.

#include "designer/InspectorView.h"
#include "designer/MainWindow.h"
#include "designer/Session.h"

#include <benchmark/benchmark.h>

namespace {

// A session with the package loaded, for one benchmark's run.
struct LoadedSession {
    LoadedSession() { Session.LoadDesignPackage(); }
    TDesignerSession Session{QStringLiteral(ZYRPLAN_PACKAGE_FILE)};
};

void OpenDemoWithInspector(benchmark::State& state)
{
    LoadedSession loaded;
    TDesignerSession& session = loaded.Session;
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
    LoadedSession loaded;
    TDesignerSession& session = loaded.Session;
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
