// What a person feels of the designer, each measured until it is on screen:
// opening the demo form, moving the selection between parts, and open,
// select, set, save and a large selection on generated forms of 1,000 and
// 10,000 components (the demo's mix repeated).

#include "bench/PaintCounter.h"
#include "designer/ComponentTree.h"
#include "designer/FormSurface.h"
#include "designer/InspectorView.h"
#include "designer/MainWindow.h"
#include "designer/Session.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <malloc.h>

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
    TPaintCounter counter;
    int paints = 0;
    for (auto _ : state) {
        counter.Reset();
        session.Document().Open(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.dfm"));
        TMainWindow window(session);
        window.show();
        session.SelectPaths({QStringLiteral("WebPlanner1.Header")});
        if (!counter.WaitForPaint(window.Inspector()->viewport())) return state.SkipWithError("the inspector was not painted");
        paints += counter.Paints();
    }
    ReportPaints(state, paints);
}
BENCHMARK(OpenDemoWithInspector)->Unit(benchmark::kMillisecond);

void SwitchSelection(benchmark::State& state)
{
    LoadedSession loaded;
    TDesignerSession& session = loaded.Session;
    session.Document().Open(QStringLiteral(ZYRPLAN_EXAMPLES_DIR "/demo.dfm"));
    TMainWindow window(session);
    window.show();
    TPaintCounter counter;
    counter.WaitForPaint(window.Inspector()->viewport());
    const QStringList parts = {QStringLiteral("WebPlanner1.Header"), QStringLiteral("WebPlanner1.Bands")};
    int n = 0;
    MeasureUntilPainted(state, counter, window.Inspector()->viewport(), [&] { session.SelectPaths({parts[n++ % 2]}); });
}
BENCHMARK(SwitchSelection)->Unit(benchmark::kMicrosecond);

// A form of `count` components: planners, item sources, data sources and
// data sets in turn, linked as in the demo.
QString WriteGeneratedForm(const QTemporaryDir& dir, int count)
{
    const QString name = dir.filePath(QStringLiteral("generated-%1.dfm").arg(count));
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    QTextStream out(&file);
    out << "object IWForm1: TIWAppForm\n";
    for (int i = 0; i < count / 4; ++i) {
        out << "  object WebPlanner" << i << ": TKOBWebPlanner\n    Left = " << 8 + (i % 40) * 12
            << "\n    Header.Caption = 'Week " << i << "'\n    ItemSource = ItemSource" << i
            << "\n    Items = <\n      item\n        Caption = 'Stand-up'\n      end>\n  end\n"
            << "  object ItemSource" << i << ": TKOBDBItemSource\n    DataSource = DataSource" << i
            << "\n    KeyField = 'Id'\n  end\n"
            << "  object DataSource" << i << ": TDataSource\n    DataSet = Appointments" << i << "\n  end\n"
            << "  object Appointments" << i << ": TSQLiteDataSet\n    DatabaseName = 'demo.db'\n"
            << "    TableName = 'Appointments'\n  end\n";
    }
    out << "end\n";
    return name;
}

// The designer's window on a generated form, shown and painted.
struct GeneratedForm {
    explicit GeneratedForm(int count) : Count(count), File(WriteGeneratedForm(Dir, count))
    {
        Loaded.Session.Open(File);
        Window.show();
        Counter.WaitForPaint(Window.Inspector()->viewport());
    }
    int Count;
    QTemporaryDir Dir;
    QString File;
    LoadedSession Loaded;
    TMainWindow Window{Loaded.Session};
    TPaintCounter Counter;
};

void GeneratedOpen(benchmark::State& state)
{
    GeneratedForm form(int(state.range(0)));
    MeasureUntilPainted(state, form.Counter, form.Window.Tree()->viewport(), [&] { form.Loaded.Session.Open(form.File); });
}

void GeneratedSelectInTree(benchmark::State& state)
{
    GeneratedForm form(int(state.range(0)));
    TComponentTree* tree = form.Window.Tree();
    int n = 0;
    QTreeWidgetItem* item = nullptr;
    MeasureUntilPainted(
        state, form.Counter, form.Window.Inspector()->viewport(),
        [&] {
            item = tree->ItemOf(QStringLiteral("WebPlanner%1").arg(n++ % 2));
            tree->scrollToItem(item);
        },
        [&] { QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center()); });
}

void GeneratedSet(benchmark::State& state)
{
    GeneratedForm form(int(state.range(0)));
    TDesignerSession& session = form.Loaded.Session;
    session.SelectPaths({QStringLiteral("WebPlanner0")});
    int n = 0;
    MeasureUntilPainted(state, form.Counter, form.Window.Inspector()->viewport(), [&] {
        session.SetValue(QStringLiteral("Left"), IntToStr(8 + n++ % 300));
    });
}

void GeneratedSave(benchmark::State& state)
{
    GeneratedForm form(int(state.range(0)));
    const QString copy = form.Dir.filePath(QStringLiteral("saved.dfm"));
    for (auto _ : state) form.Loaded.Session.Document().Save(copy);
}

void GeneratedSelectMany(benchmark::State& state)
{
    GeneratedForm form(int(state.range(0)));
    QStringList planners;
    for (int i = 0; i < form.Count / 4; ++i) planners << QStringLiteral("WebPlanner%1").arg(i);
    const QStringList one = {QStringLiteral("ItemSource0")};
    MeasureUntilPainted(
        state, form.Counter, form.Window.Inspector()->viewport(), [&] { form.Loaded.Session.SelectPaths(one); },
        [&] { form.Loaded.Session.SelectPaths(planners); });
}

// The bytes in use on the heap, also in blocks mapped on their own (large
// texts move between the two).
double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// What the undo stack keeps per property change: the heap's growth over 200
// changes of one planner's Left, each one undo step, divided by 200.
void GeneratedUndoMemory(benchmark::State& state)
{
    GeneratedForm form(int(state.range(0)));
    TDesignerSession& session = form.Loaded.Session;
    session.SelectPaths({QStringLiteral("WebPlanner0")});
    constexpr int Changes = 200;
    double bytesPerChange = 0;
    // A few changes first settle the kept text's capacity, the places of
    // its blocks and the recovery copy's buffers.
    for (int n = 0; n < 20; ++n) session.SetValue(QStringLiteral("Left"), IntToStr(300 + n));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QCoreApplication::processEvents();
        const double before = HeapInUse();
        for (int n = 0; n < Changes; ++n) {
            session.SetValue(QStringLiteral("Left"), IntToStr(9 + n));
        }
        QCoreApplication::processEvents();
        bytesPerChange = (HeapInUse() - before) / Changes;
    }
    if (!session.Document().CanUndo()) return state.SkipWithError("no undo step was made");
    state.counters["heap_bytes_per_change"] = bytesPerChange;
}
BENCHMARK(GeneratedUndoMemory)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A repaint of the surface's visible part, which shows a few dozen of the
// form's components however many it has.
void GeneratedRepaint(benchmark::State& state)
{
    GeneratedForm form(int(state.range(0)));
    TFormSurface* surface = form.Window.Surface();
    MeasureUntilPainted(state, form.Counter, surface, [&] { surface->update(); });
}

// A click on a planner on the surface: selected, the inspector and the surface painted.
void GeneratedSurfaceClick(benchmark::State& state)
{
    GeneratedForm form(int(state.range(0)));
    TFormSurface* surface = form.Window.Surface();
    int n = 0;
    MeasureUntilPainted(state, form.Counter, form.Window.Inspector()->viewport(), [&] {
        const TComponent* planner = form.Loaded.Session.Document().Root()->Components(4 * (n++ % 2));
        QTest::mouseClick(surface, Qt::LeftButton, {}, surface->BoundsOf(planner).topLeft() + QPoint(30, 40));
    });
}

// A step back and forward again of a property change, until painted.
void GeneratedUndo(benchmark::State& state)
{
    GeneratedForm form(int(state.range(0)));
    TDesignerSession& session = form.Loaded.Session;
    session.SelectPaths({QStringLiteral("WebPlanner0")});
    session.SetValue(QStringLiteral("Left"), QStringLiteral("77"));
    int n = 0;
    MeasureUntilPainted(state, form.Counter, form.Window.Inspector()->viewport(), [&] {
        if (n++ % 2)
            session.Undo();
        else
            session.Redo();
    });
}

#define LARGE(name) BENCHMARK(name)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4)
LARGE(GeneratedRepaint);
LARGE(GeneratedSurfaceClick);
LARGE(GeneratedUndo);
BENCHMARK(GeneratedSet)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);

#define GENERATED(name) BENCHMARK(name)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5)
GENERATED(GeneratedOpen);
GENERATED(GeneratedSelectInTree);
GENERATED(GeneratedSet);
GENERATED(GeneratedSave);
GENERATED(GeneratedSelectMany);

} // namespace
