// What a person feels of the colour dialog: opening it, repainting the
// picker, one step of a drag, one typed channel; and Qt's own colour dialog
// opened the same way, for comparison.

#include "colour/IWZYRPLANDsnColorDialog.h"
#include "host/vcl/Application.h"

#include <QApplication>
#include <QColorDialog>
#include <benchmark/benchmark.h>

using IWZYRPLANDsnColorDialog::TIWZYRPLANColorForm;

namespace {

// Shows the window and paints all of it before returning.
void ShowAndPaint(QWidget* window)
{
    window->show();
    window->repaint();
}

void OpenToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        TOwned<TIWZYRPLANColorForm> form = NewForm<TIWZYRPLANColorForm>(Application, nullptr);
        ShowAndPaint(form->Handle());
        benchmark::DoNotOptimize(form->PaintBoxColor->Picture().constBits());
    }
}
BENCHMARK(OpenToFirstPaint)->Unit(benchmark::kMillisecond);

void QColorDialogOpenToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        QColorDialog dialog(QColor(191, 191, 191));
        ShowAndPaint(&dialog);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(QColorDialogOpenToFirstPaint)->Unit(benchmark::kMillisecond);

struct OpenDialog {
    OpenDialog() : Form(NewForm<TIWZYRPLANColorForm>(Application, nullptr)) { ShowAndPaint(Form->Handle()); }
    TOwned<TIWZYRPLANColorForm> Form;
};

void FieldRepaint(benchmark::State& state)
{
    OpenDialog open;
    for (auto _ : state) open.Form->PaintBoxColor->Repaint();
}
BENCHMARK(FieldRepaint)->Unit(benchmark::kMicrosecond);

void DragStep(benchmark::State& state)
{
    OpenDialog open;
    int x = 1;
    for (auto _ : state) {
        open.Form->PaintBoxColorMouseMove(open.Form->PaintBoxColor, ssLeft, x, 100);
        x = x % 200 + 1;
    }
}
BENCHMARK(DragStep)->Unit(benchmark::kMicrosecond);

void TypedChannel(benchmark::State& state)
{
    OpenDialog open;
    int red = 0;
    for (auto _ : state) {
        open.Form->editRed->SetText(IntToStr(red));
        red = (red + 37) % 256;
    }
}
BENCHMARK(TypedChannel)->Unit(benchmark::kMicrosecond);

} // namespace
