#include "Ratio.h"
#include "audio/SampleFloat.h"
#include "support/ForeignAudioFiles.h"

#include <benchmark/benchmark.h>

namespace kestu::bench {
namespace {

/// Both sides open each file, make fresh buffers and fill them with floats.
template <typename TDecode>
void DecodeEveryDrumFile(benchmark::State& state, TDecode decode)
{
    const auto files = test::ForeignAudioFiles();
    if (files.empty())
        return state.SkipWithError("hydrogen-drumkits is not installed");
    for (auto _ : state) {
        for (const std::string& path : files) {
            if (!decode(path))
                return state.SkipWithError(path.c_str());
        }
    }
    state.SetItemsProcessed(state.iterations() * std::ssize(files));
}

void DecodeDrumFiles(benchmark::State& state)
{
    DecodeEveryDrumFile(state, [](const std::string& path) { return audio::TSampleFloat().LoadFromFile(path); });
}
BENCHMARK(DecodeDrumFiles)->Unit(benchmark::kMillisecond);

void DecodeDrumFilesWithLibsndfile(benchmark::State& state)
{
    DecodeEveryDrumFile(state, [](const std::string& path) { return !test::ReadWithLibsndfile(path).Values.empty(); });
}
BENCHMARK(DecodeDrumFilesWithLibsndfile)->Unit(benchmark::kMillisecond);

const TRatio DecodingTime("Audio files: decoding hydrogen-drumkits against libsndfile", "DecodeDrumFiles",
                          "DecodeDrumFilesWithLibsndfile", AtMost(1));

} // namespace
} // namespace kestu::bench
