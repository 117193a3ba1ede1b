#include "Ratio.h"
#include "support/ForeignAudioFiles.h"

#include <benchmark/benchmark.h>

namespace kestu::bench {
namespace {

using test::TReadByLibsndfile;
using test::TReadByUs;

/// Decodes every file into one set of buffers, or with the argument 1 into fresh ones that are kept, as loading a
/// kit does. Freeing after each file would only measure when the C library hands memory back to the system.
template <typename TReader>
void DecodeDrums(benchmark::State& state)
{
    const auto files = test::ForeignAudioFiles();
    if (files.empty())
        return state.SkipWithError("hydrogen-drumkits is not installed");
    const bool keepsEach = state.range(0) == 1;
    for (auto _ : state) {
        std::vector<TReader> readers(keepsEach ? files.size() : 1);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!readers[keepsEach ? i : 0].Read(files[i]))
                return state.SkipWithError(files[i].c_str());
        }
    }
    state.SetItemsProcessed(state.iterations() * std::ssize(files));
}
BENCHMARK(DecodeDrums<TReadByUs>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeDrums<TReadByLibsndfile>)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const TRatio DecodingTime("Audio files: decoding hydrogen-drumkits against libsndfile", "DecodeDrums<TReadByUs>/0",
                          "DecodeDrums<TReadByLibsndfile>/0", AtMost(1));
const TRatio LoadingTime("Audio files: the same into fresh memory", "DecodeDrums<TReadByUs>/1",
                         "DecodeDrums<TReadByLibsndfile>/1");

} // namespace
} // namespace kestu::bench
