/*
 * Times adding integer keys to a fresh document and reading each back by name, then compares the
 * cost per key at two document sizes.
 */
#include "Ratio.h"
#include "shared/AutoFile.h"

#include <benchmark/benchmark.h>

namespace kestu::bench {
namespace {

void AddAndReadKeys(benchmark::State& state)
{
    std::vector<std::string> keys;
    // Key 17 is "Pad1LayersLayerPar1AmpAttack"; remainder and quotient together keep every key
    // distinct.
    for (int i = 0; i < state.range(0); ++i)
        keys.push_back("Pad" + std::to_string(i % 16) + "LayersLayerPar" + std::to_string(i / 16) + "AmpAttack");

    for (auto _ : state) {
        shared::TAutoFile document;
        for (const std::string& key : keys)
            document.AddInteger(key, 1);
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(document.IntegerOr(key, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AddAndReadKeys)->Arg(4000)->Arg(40000);

// Were each lookup a scan of the whole document, this would come out near 10.
const TRatio KeyCost("Document: cost per key of 40,000 keys against 4,000", "AddAndReadKeys/40000",
                     "AddAndReadKeys/4000", AtMost(2));

} // namespace
} // namespace kestu::bench
