/*
 * Times two kinds of loading: a saved kit of recorded samples against the same samples loaded one
 * by one, and long SFZ texts of two sizes. The kit benchmarks share a frame that fills an
 * instrument, saves it as a kit, and then empties and reloads it each round. The SFZ ones write a
 * generated text once and import it over and over.
 */
#include "Ratio.h"
#include "instrument/MasterEffect.h"
#include "kitfiles/SfzImport.h"
#include "support/ForeignAudioFiles.h"
#include "support/ScopedGlobals.h"

#include <benchmark/benchmark.h>

namespace kestu::bench {
namespace {

/// Fills all 128 layers with recorded drums, each from a file of its own. False when too few are installed.
bool LoadRecordedLayers(instrument::TMasterEffect& effect)
{
    // The search for files is done once per process, so it does not count again in each timed
    // call.
    static const std::vector<std::string> files = test::ForeignAudioFiles();
    auto file = files.begin();
    for (engine::TDrumPad& pad : effect.MutablePads()) {
        pad.ResetParameters();
        // The count is read anew each time, so a file that adds no layer does not use up a place.
        // The iterator runs on from pad to pad, which keeps a file from being used twice.
        while (pad.LayerManager().SampleCount() < shared::MaxLayers) {
            if (file == files.end())
                return false;
            // A file that cannot be read is passed over for the next.
            static_cast<void>(pad.LayerManager().LoadSample(*file++));
        }
    }
    return true;
}

/// Times `load` on an empty instrument, with a kit of those layers at hand.
template <typename TLoad>
void TimeLoading(benchmark::State& state, TLoad load)
{
    const test::TScopedGlobals globals;
    const std::string kit = globals.Folder / "Recorded.dkt";
    instrument::TMasterEffect effect;
    // This also makes the later calls dependable: the same files are loaded again, so the loads
    // below can ignore the result.
    if (!LoadRecordedLayers(effect))
        return state.SkipWithError("Needs 128 recorded samples.");
    effect.SaveDrumKitSimple(kit);

    for (auto _ : state) {
        state.PauseTiming();
        // Emptying is left out of the time, but it has to happen each round: on full pads the
        // loading of single layers would start from a different state.
        effect.ResetParameters();
        state.ResumeTiming();
        load(effect, kit);
    }
    // The pads are filled in order, so a full last one shows that loading got to the end. It is
    // checked after the last round only.
    if (effect.MutablePads().back().LayerManager().SampleCount() != shared::MaxLayers)
        state.SkipWithError("The layers were not loaded.");
}

void LoadLayersAlone(benchmark::State& state)
{
    TimeLoading(state, [](instrument::TMasterEffect& effect, const std::string&) { LoadRecordedLayers(effect); });
}
BENCHMARK(LoadLayersAlone)->Unit(benchmark::kMillisecond);

void LoadKitOfLayers(benchmark::State& state)
{
    TimeLoading(state, [](instrument::TMasterEffect& effect, const std::string& kit) { effect.LoadDrumKit(kit); });
}
BENCHMARK(LoadKitOfLayers)->Unit(benchmark::kMillisecond);

const TRatio KitLoadCost("Kits: loading 128 recorded samples as a kit against one by one", "LoadKitOfLayers",
                         "LoadLayersAlone", AtMost(1.3));

void ImportSfz(benchmark::State& state, const char* separator)
{
    const test::TScopedGlobals globals;
    std::string text;
    // A group header comes before regions 0, 1000, 2000 and so on, which makes 5 groups for 5,000
    // regions and 50 for 50,000. The sample path has spaces, a backslash and a letter outside
    // ASCII.
    for (int i = 0; i < state.range(0); ++i)
        text += std::string(i % 1000 ? "" : "<group>") + "<region> sample=Caisse claire\\été " + std::to_string(i) +
                ".wav lovel=1 hivel=100 volume=-3.5" + separator;
    const std::string file = globals.Folder.Write("Long.sfz", text);

    for (auto _ : state)
        benchmark::DoNotOptimize(kitfiles::ImportSfzKit(file));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(ImportSfz, Lines, "\r\n")->Arg(5000)->Arg(50000);
// Here the whole text is a single line. An importer that went over the line again for each region
// would cost about ten times as much per region at the larger size.
BENCHMARK_CAPTURE(ImportSfz, OneLine, " ")->Arg(5000)->Arg(50000);

const TRatio SfzLinesCost("SFZ: cost per region of 50,000 regions against 5,000", "ImportSfz/Lines/50000",
                          "ImportSfz/Lines/5000", AtMost(2));
const TRatio SfzOneLineCost("SFZ: the same with all on one line", "ImportSfz/OneLine/50000", "ImportSfz/OneLine/5000",
                            AtMost(2));

} // namespace
} // namespace kestu::bench
