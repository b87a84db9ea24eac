// What a person feels of the colour dialog, each measured until it is on
// screen: opening it (warm, and for the first time inside a running host),
// constructing it, a mouse move on the picker field and one typed channel;
// each beside Qt's own colour dialog doing the same, round by round in the
// same run. Every benchmark processes events until the work is painted and
// fails when nothing was.

#include "bench/PaintCounter.h"
#include "colour/IWZYRPLANDsnColorDialog.h"
#include "host/vcl/Application.h"
#include "host/vcl/StdCtrls.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QSpinBox>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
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

// Deletes what closing left for later, as the event loop would.
void Flush()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One dialog's side of a comparison: made ready before each round (not
// timed), then one operation at a time, each until what it changed is
// painted. An operation returns its seconds, or a negative value when
// nothing was painted.
struct TSide {
    std::function<void()> Ready = [] {};
    std::function<double()> Once;
};

// Times an operation that says whether it was painted.
std::function<double()> Timed(std::function<bool()> operation)
{
    return [operation] {
        QElapsedTimer took;
        took.start();
        return operation() ? double(took.nsecsElapsed()) / 1e9 : -1.0;
    };
}

// One operation until the widget is painted; the paints are counted.
std::function<double()> UntilPainted(TPaintCounter& counter, int& paints, std::function<QWidget*()> act)
{
    return Timed([&counter, &paints, act] {
        counter.Reset();
        QWidget* shown = act();
        if (!counter.WaitForPaint(shown)) return false;
        paints += counter.Paints();
        return true;
    });
}

// Ours and the peer in turns, round by round (ours, peer, ours, peer ...),
// `perRound` operations a side a round: the machine's ups and downs fall on
// both alike. Reports each side's median time an operation, the median of
// the rounds' ratios (ours / peer) with the lowest and highest, and the
// paints an operation (of every widget painted then).
void Paired(benchmark::State& state, TSide ours, TSide peer, int perRound, const int* oursPaints = nullptr,
            const int* peerPaints = nullptr)
{
    std::vector<double> oursTimes, peerTimes, ratios;
    const auto round = [perRound](TSide& side) {
        side.Ready();
        double total = 0;
        for (int i = 0; i < perRound; ++i) {
            const double seconds = side.Once();
            if (seconds < 0) return -1.0;
            total += seconds;
        }
        return total / perRound;
    };
    // A first round each, not counted, brings caches and pictures in.
    if (round(ours) < 0 || round(peer) < 0)
        return state.SkipWithError("nothing was painted: the time would measure no drawing");
    for (auto _ : state) {
        const double a = round(ours), b = round(peer);
        if (a < 0 || b < 0) return state.SkipWithError("nothing was painted: the time would measure no drawing");
        oursTimes.push_back(a);
        peerTimes.push_back(b);
        ratios.push_back(a / b);
        state.SetIterationTime(a);
    }
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    state.counters["ours_us"] = Median(oursTimes) * 1e6;
    state.counters["peer_us"] = Median(peerTimes) * 1e6;
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_min"] = sorted.front();
    state.counters["ratio_max"] = sorted.back();
    const double operations = double(ratios.size()) * perRound;
    // The warm-up round's paints are not the measured ones'.
    if (oursPaints) state.counters["paints"] = *oursPaints / (operations + perRound);
    if (peerPaints) state.counters["peer_paints"] = *peerPaints / (operations + perRound);
}

constexpr int Rounds = 15;
#define PAIRED(name, unit) BENCHMARK(name)->Unit(unit)->Iterations(Rounds)->UseManualTime()

void PairedWarmOpen(benchmark::State& state)
{
    TPaintCounter counter;
    int oursPaints = 0, peerPaints = 0;
    std::unique_ptr<QColorDialog> dialog;
    TOwned<TIWZYRPLANColorForm> form;
    TSide ours{[] {}, Timed([&] {
                   counter.Reset();
                   form = NewForm<TIWZYRPLANColorForm>(Application, nullptr);
                   form->Show();
                   const bool painted = counter.WaitForPaint(form->PaintBoxColor->Handle());
                   oursPaints += counter.Paints();
                   form->Handle()->close();
                   form.reset();
                   Flush();
                   return painted;
               })};
    TSide peer{[] {}, Timed([&] {
                   counter.Reset();
                   dialog = std::make_unique<QColorDialog>(QColor(191, 191, 191));
                   dialog->show();
                   const bool painted = counter.WaitForPaint(QtPicker(*dialog));
                   peerPaints += counter.Paints();
                   dialog->close();
                   dialog.reset();
                   Flush();
                   return painted;
               })};
    Paired(state, ours, peer, 4, &oursPaints, &peerPaints);
}
PAIRED(PairedWarmOpen, benchmark::kMillisecond);

void PairedConstruction(benchmark::State& state)
{
    TSide ours{[] {}, Timed([] {
                   TOwned<TIWZYRPLANColorForm> form = NewForm<TIWZYRPLANColorForm>(Application, nullptr);
                   benchmark::DoNotOptimize(form.get());
                   return true;
               })};
    TSide peer{[] {}, Timed([] {
                   QColorDialog dialog(QColor(191, 191, 191));
                   benchmark::DoNotOptimize(&dialog);
                   return true;
               })};
    Paired(state, ours, peer, 8);
    Flush();
}
PAIRED(PairedConstruction, benchmark::kMillisecond);

// The dialog's first open inside a host that is already up: each in a fresh
// process of its own (--first-open=WHICH) that first shows a window of its
// own and builds the font database, then times from there to the field's
// first paint and prints the seconds.
std::function<double()> FirstOpenInChild(const char* which)
{
    return [which] {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-open=%1").arg(QLatin1String(which))});
        bool read = false;
        const double seconds = child.waitForFinished(10000) && child.exitCode() == 0
                                   ? child.readAllStandardOutput().trimmed().toDouble(&read)
                                   : 0;
        return read ? seconds : -1.0;
    };
}

void PairedFirstOpenInRunningHost(benchmark::State& state)
{
    Paired(state, TSide{[] {}, FirstOpenInChild("ours")}, TSide{[] {}, FirstOpenInChild("qt")}, 2);
}
PAIRED(PairedFirstOpenInRunningHost, benchmark::kMillisecond);

void SendMove(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Moves of the held mouse over a field, each until its paints are done.
// Ours and Qt's dialog, both shown, for rounds in turns.
struct TBothDialogs {
    TBothDialogs()
    {
        Form->Show();
        Peer.show();
    }
    TOwned<TIWZYRPLANColorForm> Form = NewForm<TIWZYRPLANColorForm>(Application, nullptr);
    QColorDialog Peer{QColor(191, 191, 191)};
};

TSide MovesOn(QWidget* field, TPaintCounter& counter, int& paints, int& x)
{
    QTest::mousePress(field, Qt::LeftButton, {}, QPoint(10, 10));
    counter.WaitForPaint(field);
    return TSide{[] {}, UntilPainted(counter, paints, [field, &x] {
                     x = x % 180 + 7;
                     SendMove(field, QPoint(x, 40 + x % 60));
                     return field;
                 })};
}

void PairedMouseMove(benchmark::State& state)
{
    TPaintCounter counter;
    int oursPaints = 0, peerPaints = 0, oursX = 10, peerX = 10;
    TBothDialogs both;
    QWidget* ourField = both.Form->PaintBoxColor->Handle();
    QWidget* peerField = QtPicker(both.Peer);
    TSide ours = MovesOn(ourField, counter, oursPaints, oursX);
    TSide peer = MovesOn(peerField, counter, peerPaints, peerX);
    oursPaints = peerPaints = 0;
    Paired(state, ours, peer, 50, &oursPaints, &peerPaints);
    QTest::mouseRelease(ourField, Qt::LeftButton, {}, QPoint(oursX, 40));
    QTest::mouseRelease(peerField, Qt::LeftButton, {}, QPoint(peerX, 40));
}
PAIRED(PairedMouseMove, benchmark::kMicrosecond);

// The red channel's text replaced by a typed number, until what it changed
// is painted; the edit takes the focus before each round.
TSide TypingInto(QWidget* edit, TPaintCounter& counter, int& paints, int& red)
{
    // The keys go to what has the focus, as a person's do.
    return TSide{[edit, &counter] {
                     edit->window()->activateWindow();
                     edit->setFocus();
                     counter.Reset();
                     counter.WaitForPaint(QApplication::focusWidget());
                 },
                 UntilPainted(counter, paints, [&red]() -> QWidget* {
                     red = (red + 37) % 256;
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                     QTest::keyClicks(QApplication::focusWidget(), QString::number(red));
                     return nullptr;
                 })};
}

void PairedTypedChannel(benchmark::State& state)
{
    TPaintCounter counter;
    int oursPaints = 0, peerPaints = 0, oursRed = 0, peerRed = 0;
    TBothDialogs both;
    // The spin boxes in their order: hue, saturation, value, red, green, blue, alpha.
    const QList<QSpinBox*> boxes = both.Peer.findChildren<QSpinBox*>();
    if (boxes.size() < 4) return state.SkipWithError("no red spin box");
    Paired(state, TypingInto(both.Form->editRed->Handle(), counter, oursPaints, oursRed),
           TypingInto(boxes[3], counter, peerPaints, peerRed), 30, &oursPaints, &peerPaints);
}
PAIRED(PairedTypedChannel, benchmark::kMicrosecond);

} // namespace

// The child of PairedFirstOpenInRunningHost ("ours" or "qt"): a host that is
// up — a window of each of its toolkits shown and painted, Qt's and the
// platform's, with the same caption in each one's own font; the font
// database built — then one dialog, timed from there to its field's first
// paint; prints the seconds. Both dialogs get the same host.
int RunFirstOpen(const char* mode)
{
    const bool qt = std::strcmp(mode, "qt") == 0;
    TPaintCounter counter;
    {
        const QString caption = QStringLiteral("The host's own window");
        QLabel host(caption);
        host.show();
        TOwned<TForm> platformHost = NewForm<TForm>(Application, TCreateNew{});
        auto* label = new TLabel(platformHost.get());
        label->SetParent(platformHost.get());
        label->SetCaption(caption);
        platformHost->Show();
        if (!counter.WaitForPaint(&host) || !counter.WaitForPaint(platformHost->Handle())) return 1;
        QFontMetrics(QApplication::font()).height();
    }
    Flush();
    QElapsedTimer opening;
    opening.start();
    counter.Reset();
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
    if (painted) std::printf("%.9f\n", double(tookNs) / 1e9);
    return painted ? 0 : 1;
}
