#include "Ratio.h"
#include "audio/Resamplers.h"

#include <benchmark/benchmark.h>
#include <soxr.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace kestu::bench {
namespace {

struct TRatePair {
    int Source;
    int Dest;
};

constexpr TRatePair RatePairs[] = {{48000, 44100}, {44100, 48000}, {22050, 44100}, {96000, 44100}};

/// A second of a struck sound at the source rate: a few partials and a noise that both decay.
std::vector<float> StruckSound(int rate)
{
    std::vector<float> sound(static_cast<std::size_t>(rate));
    unsigned noise = 1;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        noise = noise * 1664525u + 1013904223u;
        const double hiss = static_cast<double>(noise >> 8) / (1 << 24) - 0.5;
        const double partials =
            std::sin(2 * std::numbers::pi * 180 * t) + 0.5 * std::sin(2 * std::numbers::pi * 2630 * t);
        sound[i] = static_cast<float>(std::exp(-4 * t) * (0.4 * partials + 0.3 * hiss));
    }
    return sound;
}

/// The page faults of this thread so far. A round that keeps its memory steady adds none.
double PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

/// Shows the page faults of the timed rounds beside the cost, per round.
void CountPageFaults(benchmark::State& state, double before)
{
    state.counters[PageFaultsCounter] = benchmark::Counter(PageFaults() - before, benchmark::Counter::kAvgIterations);
}

void ConvertByUs(benchmark::State& state)
{
    const TRatePair pair = RatePairs[state.range(0)];
    const auto source = StruckSound(pair.Source);
    std::vector<float> dest(static_cast<std::size_t>(pair.Dest));
    // The first conversion of the process makes the shared filters; no round should pay for that.
    audio::Tr8bResampler::Resample(source, dest);
    const double faults = PageFaults();
    for (auto _ : state) {
        audio::Tr8bResampler::Resample(source, dest);
        benchmark::DoNotOptimize(dest.data());
    }
    CountPageFaults(state, faults);
    state.SetItemsProcessed(state.iterations() * std::ssize(dest));
}
BENCHMARK(ConvertByUs)->DenseRange(0, std::size(RatePairs) - 1)->Unit(benchmark::kMillisecond);

/// libsoxr at its very high quality, linear in phase, on one thread, as one stream that is made before the rounds and
/// never cleared: each round feeds it the same second again, in pieces of 4096 frames, and takes what it gives. So its
/// filters are made once, before the rounds, as ours are; clearing it would make them anew, in every round. A
/// second goes through it once before the rounds, which leaves its buffers at the size that they keep.
void ConvertByLibsoxr(benchmark::State& state)
{
    constexpr std::size_t Piece = 4096;
    const TRatePair pair = RatePairs[state.range(0)];
    const auto source = StruckSound(pair.Source);
    // What a round gives differs from a second by the few frames that the stream holds back.
    std::vector<float> dest(static_cast<std::size_t>(pair.Dest) + Piece);
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    const std::unique_ptr<soxr, decltype(&soxr_delete)> converter(
        soxr_create(pair.Source, pair.Dest, 1, &error, &io, &quality, &runtime), &soxr_delete);
    if (error != nullptr)
        return state.SkipWithError(error);
    // The frames that one second gave, or none when libsoxr stopped taking the sound.
    const auto convertSecond = [&]() -> std::optional<std::size_t> {
        std::size_t made = 0;
        for (std::size_t read = 0; read < source.size();) {
            std::size_t taken = 0;
            std::size_t out = 0;
            soxr_process(converter.get(), source.data() + read, std::min(Piece, source.size() - read), &taken,
                         dest.data() + made, dest.size() - made, &out);
            read += taken;
            made += out;
            if (taken == 0 && out == 0)
                return std::nullopt;
        }
        return made;
    };
    if (!convertSecond())
        return state.SkipWithError("libsoxr took nothing.");
    std::int64_t made = 0;
    const double faults = PageFaults();
    for (auto _ : state) {
        const std::optional<std::size_t> second = convertSecond();
        if (!second)
            return state.SkipWithError("libsoxr took nothing.");
        made += static_cast<std::int64_t>(*second);
        benchmark::DoNotOptimize(dest.data());
    }
    CountPageFaults(state, faults);
    state.SetItemsProcessed(made);
}
BENCHMARK(ConvertByLibsoxr)->DenseRange(0, std::size(RatePairs) - 1)->Unit(benchmark::kMillisecond);

const TRatio Down("Rate conversion: 48 kHz to 44.1 kHz against libsoxr's very high quality", "ConvertByUs/0",
                  "ConvertByLibsoxr/0", AtMost(3));
const TRatio Up("Rate conversion: 44.1 kHz to 48 kHz, likewise", "ConvertByUs/1", "ConvertByLibsoxr/1", AtMost(3));
const TRatio Double("Rate conversion: 22.05 kHz to 44.1 kHz, likewise", "ConvertByUs/2", "ConvertByLibsoxr/2",
                    AtMost(3));
const TRatio FarDown("Rate conversion: 96 kHz to 44.1 kHz, likewise", "ConvertByUs/3", "ConvertByLibsoxr/3", AtMost(3));

} // namespace
} // namespace kestu::bench
