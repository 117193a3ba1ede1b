#include "Ratio.h"
#include "audio/Resamplers.h"

#include <benchmark/benchmark.h>
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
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

void ConvertByUs(benchmark::State& state)
{
    const TRatePair pair = RatePairs[state.range(0)];
    const auto source = StruckSound(pair.Source);
    std::vector<float> dest(static_cast<std::size_t>(pair.Dest));
    for (auto _ : state) {
        audio::Tr8bResampler::Resample(source, dest);
        benchmark::DoNotOptimize(dest.data());
    }
    state.SetItemsProcessed(state.iterations() * std::ssize(dest));
}
BENCHMARK(ConvertByUs)->DenseRange(0, std::size(RatePairs) - 1)->Unit(benchmark::kMillisecond);

/// libsoxr at its very high quality, linear in phase, on one thread. Its filters are made ahead, as ours are. The
/// sound goes in by pieces, as a stream's does. Given the whole second at once, libsoxr grows a buffer for it to
/// more than the allocator serves from its heap, frees it when cleared, and grows it again in the next round, from
/// pages that the allocator has either kept or given back to the system, depending on what the process did before.
void ConvertByLibsoxr(benchmark::State& state)
{
    constexpr std::size_t Piece = 4096;
    const TRatePair pair = RatePairs[state.range(0)];
    const auto source = StruckSound(pair.Source);
    std::vector<float> dest(static_cast<std::size_t>(pair.Dest) + 64);
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    const std::unique_ptr<soxr, decltype(&soxr_delete)> converter(
        soxr_create(pair.Source, pair.Dest, 1, &error, &io, &quality, &runtime), &soxr_delete);
    if (error != nullptr)
        return state.SkipWithError(error);
    std::size_t made = 0;
    for (auto _ : state) {
        soxr_clear(converter.get());
        made = 0;
        for (std::size_t read = 0; read < source.size();) {
            std::size_t taken = 0;
            std::size_t out = 0;
            soxr_process(converter.get(), source.data() + read, std::min(Piece, source.size() - read), &taken,
                         dest.data() + made, dest.size() - made, &out);
            read += taken;
            made += out;
            if (taken == 0 && out == 0)
                return state.SkipWithError("libsoxr took nothing.");
        }
        std::size_t rest = 0;
        soxr_process(converter.get(), nullptr, 0, nullptr, dest.data() + made, dest.size() - made, &rest);
        made += rest;
        benchmark::DoNotOptimize(dest.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(made));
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
