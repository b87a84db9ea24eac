// Timings of the colour model: the picker field is recomputed on every paint,
// and the dialog converts red/green/blue to steps on every channel edit.

#include "colour/IWZYRPLANColorModel.h"

#include <benchmark/benchmark.h>

using namespace IWZYRPLANColorModel;

namespace {

// Computes all 200 x 200 hue and saturation steps in one iteration; saturation step 0 takes
// HSBtoRGB's grey shortcut, so 200 of the 40,000 pixels cost less.
void PickerField(benchmark::State& state)
{
    const long double bright = FractionOfStep(150, BrightRange);
    for (auto _ : state) {
        for (int32_t i = 0; i < HueRange; ++i) {
            const long double hue = FractionOfStep(i, HueRange);
            for (int32_t n = 0; n < SatRange; ++n)
                benchmark::DoNotOptimize(HSBtoRGB(hue, FractionOfStep(n, SatRange), bright));
        }
    }
    // The pixel count is multiplied by the iterations and divided by the elapsed time, then
    // inverted to time per pixel: 40,000 pixels in 2 ms give 50 ns.
    state.counters["ns_per_pixel"] = benchmark::Counter(double(HueRange) * SatRange,
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(PickerField)->Unit(benchmark::kMicrosecond);

void EveryChannelTriple(benchmark::State& state)
{
    for (auto _ : state) {
        // Counts through every 0x00BBGGRR value once, so black and the greys, which skip the hue
        // divisions, are included.
        for (int32_t c = 0; c < (1 << 24); ++c) {
            long double hue, sat, bright;
            RGBToHSB(RedOf(c), GreenOf(c), BlueOf(c), hue, sat, bright);
            // The sum uses all three results, so that no conversion can be dropped as unused.
            benchmark::DoNotOptimize(StepOfFraction(hue, HueRange) + StepOfFraction(sat, SatRange) +
                                     StepOfFraction(bright, BrightRange));
        }
    }
    state.counters["ns_per_triple"] = benchmark::Counter(double(1 << 24),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(EveryChannelTriple)->Unit(benchmark::kMillisecond);

} // namespace
