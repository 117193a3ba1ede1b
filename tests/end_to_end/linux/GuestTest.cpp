/*
 * Checks the built module as a Linux host meets it: the names it exports, its allocations while it
 * plays, and what it leaves in the process once unloaded. The measurements compare a count before
 * and after, so the tests first bring the heap and the counter into a known state.
 */
#include "../ModuleTest.h"
#include "Command.h"
#include "ProcessFacts.h"
#include "support/AllocationCounter.h"

namespace kestu::test {
namespace {

using Guest = TModuleTest;

TEST_F(Guest, ExportsItsTwoEntriesAndNothingElse)
{
    // The C locale fixes the order in which the names are sorted, capitals first.
    EXPECT_EQ(OutputOf(Installed.Folder, "LC_ALL=C nm -D --defined-only --just-symbols Kestu.so"),
              "VSTPluginMain\nmain\n");
}

TEST_F(Guest, PlaysNotesWithoutAllocating)
{
    std::vector<TMidiMessage> messages = {Controller(0, 1, 64), Controller(0, 20, 64), {0, {0xE0, 0, 70}}};
    for (int pad = 0; pad < 16; ++pad) {
        SetRampPad(pad);
        State.Set(pad, "FxModuleFxType", pad % 2 == 0 ? "Lp" : "None").Set(pad, "HumaniseTimeAmount", "0.01");
        // Each note lasts 8 frames and the last one ends at frame 248, so a block of 512 holds
        // them all.
        messages.push_back(NoteOn(16 * pad, FirstNote + pad));
        messages.push_back(NoteOn(16 * pad + 8, FirstNote + pad, 0));
    }
    const auto instance = Open();
    void* chunk = nullptr;
    // Were the counter blind to the module, the zero expected below would prove nothing.
    ASSERT_GT(AllocationsDuring([&] { instance->Dispatch(TEffectRequest::GetChunk, 0, 0, &chunk); }), 0u)
        << "the module's allocations are seen";

    EXPECT_EQ(AllocationsDuring([&] {
                  for (int block = 0; block < 20; ++block) {
                      instance->SetParameter(ParameterIndex(0, ppPitch), 0.6f);
                      instance->ProcessBlock(512, messages);
                  }
              }),
              0u);
    // The block was not silent, so the zero was counted while sound was made.
    EXPECT_GT(instance->Outputs()[0].back(), 0);
}

TEST_F(Guest, UnloadsAndLeavesNothingBehind)
{
    SetRampPad(0);
    const auto visit = [&] {
        {
            // The inner scope closes the instance before the module is unloaded.
            const auto instance = Open();
            EXPECT_GT(LevelAfter(*instance, {NoteOn(0, FirstNote)}), 0);
            EXPECT_TRUE(host::TModule::IsLoaded(Installed.Path));
        }
        Installed.Unload();
        EXPECT_FALSE(host::TModule::IsLoaded(Installed.Path));
    };

    // Taken before the first load, unlike the heap's figure, which waits until the caches are
    // full.
    const auto before = OpenFilesAndThreads();
    // The loader and the allocator fill caches of their own at first.
    for (int round = 0; round < 20; ++round)
        visit();
    const double heapBefore = HeapInUse();
    constexpr int Rounds = 200;
    for (int round = 0; round < Rounds && !HasFailure(); ++round)
        visit();

    // The limit is 200 times 32, or 6400 bytes, which a single smallest block lost in each round
    // would already reach.
    EXPECT_LT(HeapInUse() - heapBefore, Rounds * SmallestAllocation);
    EXPECT_EQ(OpenFilesAndThreads(), before);
}

TEST_F(Guest, KeepsNoMemoryWhenItIsLoadedAndUnloadedByAHostWithoutItsLibraries)
{
    if (IsSanitized)
        GTEST_SKIP() << "a sanitizer's heap is not the one that is measured";
    // Each round loads the module, opens and closes an instance and unloads it.
    const std::string bytesPerRound = OutputOf(Installed.Folder, "'" KESTU_RELOADER "' '" + Installed.Path + "' 200");
    EXPECT_LT(std::stod(bytesPerRound), 2048);
}

} // namespace
} // namespace kestu::test
