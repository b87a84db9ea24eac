#pragma once
// Counts the paint events Qt delivers, so that a GUI benchmark measures work
// until it is on screen, and can tell when nothing was painted at all.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

class TPaintCounter : public QObject {
public:
    TPaintCounter() { qApp->installEventFilter(this); }
    ~TPaintCounter() override { qApp->removeEventFilter(this); }

    // Paints of the widget (or of any widget, for null) since the last Reset.
    int Paints(const QWidget* widget = nullptr) const { return widget ? FOf.value(widget) : FAll; }
    void Reset()
    {
        FAll = 0;
        FOf.clear();
    }
    // Processes events until the widget has been painted since the last
    // Reset; false when it is not painted within two seconds.
    bool WaitForPaint(const QWidget* widget)
    {
        QElapsedTimer waited;
        waited.start();
        while (Paints(widget) == 0 && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents);
        QApplication::processEvents();
        return Paints(widget) > 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++FAll;
            ++FOf[static_cast<QWidget*>(watched)];
        }
        return false;
    }

private:
    int FAll = 0;
    QHash<const QWidget*, int> FOf;
};

// Reports the paints per iteration, or fails the benchmark when there were none.
inline void ReportPaints(benchmark::State& state, int paints)
{
    if (paints == 0) {
        state.SkipWithError("nothing was painted: the time would measure no drawing");
        return;
    }
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}

// Each iteration: prepare, then act and process events until the widget (any
// widget, for null) has been painted. Reports the paints per iteration, or
// fails the benchmark when an iteration painted nothing.
template <class Prepare, class Act>
void MeasureUntilPainted(benchmark::State& state, TPaintCounter& counter, const QWidget* widget, Prepare prepare, Act act)
{
    int paints = 0;
    for (auto _ : state) {
        prepare();
        counter.Reset();
        act();
        if (!counter.WaitForPaint(widget)) return state.SkipWithError("nothing was painted: the time would measure no drawing");
        paints += counter.Paints();
    }
    ReportPaints(state, paints);
}

template <class Act>
void MeasureUntilPainted(benchmark::State& state, TPaintCounter& counter, const QWidget* widget, Act act)
{
    MeasureUntilPainted(state, counter, widget, [] {}, act);
}
