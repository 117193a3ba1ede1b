#include "Ratio.h"
#include "instrument/MasterEffect.h"
#include "support/ScopedGlobals.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdexcept>

namespace kestu::bench {
namespace {

/// A state with its samples embedded, in `range(0)` layers of `range(1)` stereo frames; the items are the frames.
class TEmbeddedKit {
public:
    explicit TEmbeddedKit(benchmark::State& state) : fState(state)
    {
        shared::GetGlobals().Options.EmbedSamples = shared::esAlways;
        audio::TAbSampleClass sample;
        sample.Init(2, static_cast<int>(state.range(1)), audio::StandardSampleRate, 32);
        for (int layer = 0; layer < state.range(0); ++layer)
            if (!Effect.MutablePads()[layer % shared::PadCount].LayerManager().LoadFromSample(sample, 0,
                                                                                              sample.SampleFrames()))
                throw std::runtime_error("The pad took no layer.");
    }

    ~TEmbeddedKit() { fState.SetItemsProcessed(fState.iterations() * fState.range(0) * fState.range(1)); }

    const test::TScopedGlobals Globals;
    instrument::TMasterEffect Effect;

private:
    benchmark::State& fState;
};

/// Each round gets its memory fresh from the system, as a host's one save or restore does. Otherwise the allocator
/// keeps it for the small kits only, and the ratios measure that.
void StartAfresh(benchmark::State& state, instrument::TMasterEffect* toEmpty = nullptr)
{
    state.PauseTiming();
    if (toEmpty)
        toEmpty->ResetParameters();
    malloc_trim(0);
    state.ResumeTiming();
}

void SaveState(benchmark::State& state)
{
    TEmbeddedKit kit(state);
    for (auto _ : state) {
        StartAfresh(state);
        benchmark::DoNotOptimize(kit.Effect.GetChunk());
    }
}

void RestoreState(benchmark::State& state)
{
    TEmbeddedKit kit(state);
    const platform::TBytes chunk = kit.Effect.GetChunk();
    for (auto _ : state) {
        StartAfresh(state, &kit.Effect);
        benchmark::DoNotOptimize(kit.Effect.SetChunk(chunk));
    }
}

// Even the smallest, at 45 MB, is too large for the processor's caches.
void KitSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Args({32, 176400})->Args({128, 44100})->Args({128, 176400})->Unit(benchmark::kMillisecond);
}
BENCHMARK(SaveState)->Apply(KitSizes);
BENCHMARK(RestoreState)->Apply(KitSizes);

const TRatio SaveByLayers("State: cost per frame of saving 128 layers against 32", "SaveState/128/176400",
                          "SaveState/32/176400", AtMost(1.5));
const TRatio SaveByLength("State: cost per frame of saving 128 layers of 4 s against 1 s", "SaveState/128/176400",
                          "SaveState/128/44100", AtMost(1.5));
const TRatio RestoreByLayers("State: cost per frame of restoring 128 layers against 32", "RestoreState/128/176400",
                             "RestoreState/32/176400", AtMost(1.5));
const TRatio RestoreByLength("State: cost per frame of restoring 128 layers of 4 s against 1 s",
                             "RestoreState/128/176400", "RestoreState/128/44100", AtMost(1.5));

} // namespace
} // namespace kestu::bench
