// What a person feels of the colour dialog, each measured until it is on
// screen: opening it (in a warm process and in a fresh one), constructing it,
// a mouse move on the picker field and one typed channel; and Qt's own colour
// dialog doing the same, in the same run, for comparison. Every benchmark
// processes events until the work is painted and fails when nothing was.

#include "bench/PaintCounter.h"
#include "colour/IWZYRPLANDsnColorDialog.h"
#include "host/vcl/Application.h"
#include "host/vcl/StdCtrls.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QProcess>
#include <QSpinBox>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using IWZYRPLANDsnColorDialog::TIWZYRPLANColorForm;

namespace {

// The hue/saturation field of Qt's dialog, its counterpart of our picker.
QWidget* QtPicker(QColorDialog& dialog)
{
    for (QWidget* w : dialog.findChildren<QWidget*>())
        if (QByteArray(w->metaObject()->className()).endsWith("QColorPicker")) return w;
    qFatal("QColorDialog has no QColorPicker");
}

// The machines are noisy: each benchmark runs five times in a row and reports
// the median and the minimum of the five.
void Steady(benchmark::internal::Benchmark* b)
{
    b->Repetitions(5)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// Deletes what closing left for later, as the event loop would.
void Flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

void OpenToFirstFieldPaint(benchmark::State& state)
{
    TPaintCounter counter;
    int paints = 0;
    for (auto _ : state) {
        counter.Reset();
        {
            TOwned<TIWZYRPLANColorForm> form = NewForm<TIWZYRPLANColorForm>(Application, nullptr);
            form->Show();
            if (!counter.WaitForPaint(form->PaintBoxColor->Handle())) return state.SkipWithError("the field was not painted");
            paints += counter.Paints();
            form->Handle()->close();
        }
        Flush();
    }
    ReportPaints(state, paints);
}
BENCHMARK(OpenToFirstFieldPaint)->Unit(benchmark::kMillisecond)->Apply(Steady);

void QColorDialogOpenToFirstFieldPaint(benchmark::State& state)
{
    TPaintCounter counter;
    int paints = 0;
    for (auto _ : state) {
        counter.Reset();
        {
            QColorDialog dialog(QColor(191, 191, 191));
            dialog.show();
            if (!counter.WaitForPaint(QtPicker(dialog))) return state.SkipWithError("the field was not painted");
            paints += counter.Paints();
            dialog.close();
        }
        Flush();
    }
    ReportPaints(state, paints);
}
BENCHMARK(QColorDialogOpenToFirstFieldPaint)->Unit(benchmark::kMillisecond)->Apply(Steady);

void Construction(benchmark::State& state)
{
    for (auto _ : state) {
        TOwned<TIWZYRPLANColorForm> form = NewForm<TIWZYRPLANColorForm>(Application, nullptr);
        benchmark::DoNotOptimize(form.get());
    }
    Flush();
}
BENCHMARK(Construction)->Unit(benchmark::kMillisecond)->Apply(Steady);

void QColorDialogConstruction(benchmark::State& state)
{
    for (auto _ : state) {
        QColorDialog dialog(QColor(191, 191, 191));
        benchmark::DoNotOptimize(&dialog);
    }
    Flush();
}
BENCHMARK(QColorDialogConstruction)->Unit(benchmark::kMillisecond)->Apply(Steady);

// From the start of a new process to the field's first paint: the process
// runs itself with --first-open=ours or =qt and ends at that paint.
void FreshProcess(benchmark::State& state, const char* which)
{
    const QString self = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        QProcess child;
        child.start(self, {QStringLiteral("--first-open=%1").arg(QLatin1String(which))});
        if (!child.waitForFinished(10000) || child.exitCode() != 0)
            return state.SkipWithError("the fresh process did not paint the field");
    }
}
BENCHMARK_CAPTURE(FreshProcess, Ours, "ours")->Unit(benchmark::kMillisecond)->Iterations(20)->Apply(Steady);
BENCHMARK_CAPTURE(FreshProcess, QColorDialog, "qt")->Unit(benchmark::kMillisecond)->Iterations(20)->Apply(Steady);

// The dialog's own part of a fresh process: the child (--first-open=WHICH,timed)
// times itself from the moment Qt and its font database are up, as in any
// program before its first dialog, to the field's first paint, and prints it.
void FreshProcessDialogPart(benchmark::State& state, const char* which)
{
    const QString self = QCoreApplication::applicationFilePath();
    for (auto _ : state) {
        QProcess child;
        child.start(self, {QStringLiteral("--first-open=%1,timed").arg(QLatin1String(which))});
        bool read = false;
        const double seconds = child.waitForFinished(10000) && child.exitCode() == 0
                                   ? child.readAllStandardOutput().trimmed().toDouble(&read)
                                   : 0;
        if (!read) return state.SkipWithError("the fresh process did not paint the field");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK_CAPTURE(FreshProcessDialogPart, Ours, "ours")
    ->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime()->Apply(Steady);
BENCHMARK_CAPTURE(FreshProcessDialogPart, QColorDialog, "qt")
    ->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime()->Apply(Steady);

void SendMove(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// One move of the held mouse over the field, until its paints are done.
template <class Open> void MouseMoveOnField(benchmark::State& state, Open open)
{
    TPaintCounter counter;
    auto [keep, field] = open();
    QTest::mousePress(field, Qt::LeftButton, {}, QPoint(10, 10));
    counter.WaitForPaint(field);
    int x = 10;
    MeasureUntilPainted(state, counter, field, [&] {
        x = x % 180 + 7;
        SendMove(field, QPoint(x, 40 + x % 60));
    });
    QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(x, 40));
}

void MouseMove(benchmark::State& state)
{
    MouseMoveOnField(state, [] {
        auto form = std::make_shared<TOwned<TIWZYRPLANColorForm>>(NewForm<TIWZYRPLANColorForm>(Application, nullptr));
        (*form)->Show();
        return std::pair{std::shared_ptr<void>(form), (*form)->PaintBoxColor->Handle()};
    });
}
BENCHMARK(MouseMove)->Unit(benchmark::kMicrosecond)->Apply(Steady);

void QColorDialogMouseMove(benchmark::State& state)
{
    MouseMoveOnField(state, [] {
        auto dialog = std::make_shared<QColorDialog>(QColor(191, 191, 191));
        dialog->show();
        return std::pair{std::shared_ptr<void>(dialog), QtPicker(*dialog)};
    });
}
BENCHMARK(QColorDialogMouseMove)->Unit(benchmark::kMicrosecond)->Apply(Steady);

// Replaces the red channel's text by typing a number, until what it
// changed is painted.
void TypeChannel(benchmark::State& state, QWidget* edit)
{
    TPaintCounter counter;
    edit->setFocus();
    counter.WaitForPaint(edit);
    int red = 0;
    MeasureUntilPainted(state, counter, nullptr, [&] {
        red = (red + 37) % 256;
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::number(red));
    });
}

void TypedChannel(benchmark::State& state)
{
    TOwned<TIWZYRPLANColorForm> form = NewForm<TIWZYRPLANColorForm>(Application, nullptr);
    form->Show();
    TypeChannel(state, form->editRed->Handle());
}
BENCHMARK(TypedChannel)->Unit(benchmark::kMicrosecond)->Apply(Steady);

void QColorDialogTypedChannel(benchmark::State& state)
{
    QColorDialog dialog(QColor(191, 191, 191));
    dialog.show();
    // The spin boxes in their order: hue, saturation, value, red, green, blue, alpha.
    const QList<QSpinBox*> boxes = dialog.findChildren<QSpinBox*>();
    if (boxes.size() < 4) return state.SkipWithError("no red spin box");
    TypeChannel(state, boxes[3]);
}
BENCHMARK(QColorDialogTypedChannel)->Unit(benchmark::kMicrosecond)->Apply(Steady);

} // namespace

// The child of FreshProcess ("ours" or "qt"): opens one dialog and ends at
// its field's first paint. With ",timed" (FreshProcessDialogPart) it builds
// the font database first and prints the seconds from then to that paint.
int RunFirstOpen(const char* mode)
{
    const bool qt = std::strncmp(mode, "qt", 2) == 0;
    const bool timed = std::strstr(mode, ",timed") != nullptr;
    if (timed) QFontMetrics(QApplication::font()).height();
    QElapsedTimer opening;
    opening.start();
    TPaintCounter counter;
    bool painted = false;
    qint64 tookNs = 0;
    if (qt) {
        QColorDialog dialog(QColor(191, 191, 191));
        dialog.show();
        painted = counter.WaitForPaint(QtPicker(dialog));
        tookNs = opening.nsecsElapsed();
    } else {
        TOwned<TIWZYRPLANColorForm> form = NewForm<TIWZYRPLANColorForm>(Application, nullptr);
        form->Show();
        painted = counter.WaitForPaint(form->PaintBoxColor->Handle());
        tookNs = opening.nsecsElapsed();
    }
    if (timed && painted) std::printf("%.9f\n", double(tookNs) / 1e9);
    return painted ? 0 : 1;
}
