#include "Ratio.h"
#include "audio/WaveWriter.h"
#include "instrument/MasterEffect.h"
#include "support/ForeignAudioFiles.h"
#include "support/ScopedGlobals.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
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

/// Sixteen files of 8 seconds at 48 kHz, in 16-bit stereo, each a tone of its own, as a kit's drums often come.
std::vector<std::string> WriteDrums(const test::TTempFolder& folder)
{
    constexpr int Rate = 48000;
    constexpr int Frames = 8 * Rate;
    std::vector<std::string> files;
    std::vector<float> left(Frames), right(Frames);
    for (int i = 0; i < shared::PadCount; ++i) {
        const double step = 2 * std::numbers::pi * (110.0 + 20.0 * i) / Rate;
        for (int frame = 0; frame < Frames; ++frame) {
            left[frame] = static_cast<float>(0.25 * std::sin(step * frame));
            right[frame] = -left[frame];
        }
        const auto bytes = audio::EncodeAudioFile({.Channels = 2,
                                                   .SourceSampleRate = Rate,
                                                   .SampleFrames = Frames,
                                                   .Left = left,
                                                   .Right = right,
                                                   .DestBitDepth = 16,
                                                   .DestSampleRate = Rate});
        if (!bytes)
            throw std::runtime_error("The sample was not encoded.");
        files.push_back(folder.Write("Drum " + std::to_string(i) + ".wav", *bytes));
    }
    return files;
}

/// An instrument whose sixteen pads play the drums, and its state, which names their files.
struct TDrumsOnDisk {
    TDrumsOnDisk()
    {
        shared::GetGlobals().Options.EmbedSamples = shared::esNever;
        for (int pad = 0; pad < shared::PadCount; ++pad)
            Effect.LoadSample(pad, Files[static_cast<std::size_t>(pad)]);
        State = Effect.GetChunk();
    }

    const test::TScopedGlobals Globals;
    const std::vector<std::string> Files = WriteDrums(Globals.Folder);
    instrument::TMasterEffect Effect;
    platform::TBytes State;
};

/// The page faults of all the process's threads so far: a restore reads on several.
double ProcessPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

/// Restores the state of the drums, by the clock on the wall, since the restore reads on several threads. The items
/// are the files.
void RestoreDrums(benchmark::State& state)
{
    TDrumsOnDisk drums;
    double faults = 0;
    for (auto _ : state) {
        StartAfresh(state, &drums.Effect);
        const double before = ProcessPageFaults();
        if (!drums.Effect.SetChunk(drums.State))
            return state.SkipWithError("The state was not restored.");
        faults += ProcessPageFaults() - before;
    }
    state.counters[PageFaultsCounter] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * shared::PadCount);
}
BENCHMARK(RestoreDrums)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Reads the same files into floats with libsndfile, one after another, into fresh memory as a restore does.
void ReadDrumsByLibsndfile(benchmark::State& state)
{
    const test::TScopedGlobals globals;
    const std::vector<std::string> files = WriteDrums(globals.Folder);
    std::vector<test::TReadByLibsndfile> readers;
    double faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Assigning empty readers would keep the buffers of the last round.
        readers.clear();
        readers.resize(files.size());
        malloc_trim(0);
        state.ResumeTiming();
        const double before = ProcessPageFaults();
        for (std::size_t i = 0; i < files.size(); ++i)
            if (!readers[i].Read(files[i]))
                return state.SkipWithError(files[i].c_str());
        faults += ProcessPageFaults() - before;
    }
    state.counters[PageFaultsCounter] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * std::ssize(files));
}
BENCHMARK(ReadDrumsByLibsndfile)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The median of a few restores, as a host that holds its state lock around effSetChunk goes without the instrument.
double RestoreMilliseconds()
{
    TDrumsOnDisk drums;
    std::vector<double> times;
    for (int round = 0; round < 9; ++round) {
        drums.Effect.ResetParameters();
        malloc_trim(0);
        const auto start = std::chrono::steady_clock::now();
        if (!drums.Effect.SetChunk(drums.State))
            return NAN;
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

const TRatio RestoreAgainstReading("State: restoring 16 pads of 8 s at 48 kHz, against libsndfile reading them",
                                   "RestoreDrums/real_time", "ReadDrumsByLibsndfile/real_time", AtMost(0.5));
const TFigure RestoreTime("State: restoring 16 pads of 8 s at 48 kHz, ms", RestoreMilliseconds);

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
