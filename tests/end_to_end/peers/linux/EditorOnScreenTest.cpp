/*
 * Puts real editor windows on the test's X server and checks their picture, the sound of their
 * clicks and what they leave behind. The fixture gives each pad a level of its own, so the level
 * that is heard tells which pad was hit. The leak tests repeat opening and closing after a few
 * warm-up rounds, then compare heap, files, threads and windows with earlier counts.
 */
#include "../../linux/ProcessFacts.h"
#include "DesktopTest.h"

#include <set>
#include <thread>

namespace kestu::test {
namespace {

using namespace platform;
using host::TEditorFrame;

class EditorOnScreen : public TDesktopTest {
protected:
    EditorOnScreen()
    {
        // Pad 0 sounds at 0.01 and pad 15 at 0.16, steps wide enough to tell neighbours apart
        // within the tolerance of 0.002.
        for (int pad = 0; pad < 16; ++pad)
            SetSteadyPad(pad, 0.01f * static_cast<float>(pad + 1));
    }

    /// Opens the editor, lets it paint and refresh, and closes it.
    static void Glance(TInstance& instance)
    {
        const TEditorFrame frame(instance, "Kestu");
        instance.Dispatch(TEffectRequest::EditorIdle);
    }

    /// Presses the top of a pad in the top row, where it is loudest, and answers the level that is then heard.
    float LevelOfClick(TInstance& instance, const TEditorFrame& frame, int column)
    {
        Hand.MoveTo(frame.Window().ScreenOrigin() + TPoint{70 + 80 * column, 41});
        Hand.SetButton(THand::LeftButton, true);
        float level = 0;
        // The click travels through the server, so blocks are rendered until one ends in sound.
        EXPECT_TRUE(Display.WaitUntil([&] { return (level = instance.Render(512)[0].back()) != 0; }));
        Hand.SetButton(THand::LeftButton, false);
        Play(instance, {});
        return level;
    }

    THand Hand;
};

TEST_F(EditorOnScreen, TwoEditorsShowSideBySideAndEachPlaysItsOwnInstance)
{
    const auto first = Open();
    const auto second = Open();
    std::optional<TEditorFrame> left(std::in_place, *first, "First", TPoint{0, 0});
    const TEditorFrame right(*second, "Second", {600, 0});
    ASSERT_EQ(right.Window().Bounds(), TRect::FromSize(600, 0, 576, 376));
    EXPECT_TRUE(Display.WaitUntil([&] {
        const TBitmap picture = Display.Screenshot(left->Window().Bounds());
        const std::set<TPixel> colours(picture.Pixels().begin(), picture.Pixels().end());
        // Two blank windows would be equal as well, hence the demand for many colours.
        return colours.size() > 100 &&
               std::ranges::equal(picture.Pixels(), Display.Screenshot(right.Window().Bounds()).Pixels());
    }));

    EXPECT_NEAR(LevelOfClick(*first, *left, 1), 0.02f, 0.002f);
    EXPECT_EQ(second->Render(512)[0].back(), 0);
    EXPECT_NEAR(LevelOfClick(*second, right, 2), 0.03f, 0.002f);
    EXPECT_EQ(first->Render(512)[0].back(), 0);

    // Closing one editor must not take the other's window or input with it.
    left.reset();
    EXPECT_NEAR(LevelOfClick(*second, right, 0), 0.01f, 0.002f);
}

TEST_F(EditorOnScreen, AHundredOpensAndClosesWhileAudioRunsLeakNothing)
{
    const auto instance = Open();
    // Declared after the instance, so the thread is stopped and joined before the instance goes.
    const std::jthread audio([&](const std::stop_token& stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(5)))
            instance->ProcessBlock(256, std::array{NoteOn(0, FirstNote)});
    });

    // Fonts, connections and the allocator's caches come with the first ones.
    for (int round = 0; round < 5; ++round)
        Glance(*instance);
    // The audio thread runs during both counts and so cancels out.
    const auto before = std::pair(OpenFilesAndThreads(), Hand.WindowCount());
    const double heapBefore = HeapInUse();
    constexpr int Rounds = IsSanitized ? 2 : 100;
    for (int round = 0; round < Rounds; ++round)
        Glance(*instance);

    // One smallest allocation lost in every round would already reach this limit.
    EXPECT_LT(HeapInUse() - heapBefore, Rounds * SmallestAllocation);
    EXPECT_EQ(std::pair(OpenFilesAndThreads(), Hand.WindowCount()), before);
}

TEST_F(EditorOnScreen, TheModuleUnloadsAndLeavesNothingBehindAfterItsEditorWasOpen)
{
    // Called before the first count, so that what it opens in the test's own process is part of
    // that count.
    WindowSystem().HasDisplay();
    const auto leftovers = [&] { return std::pair(OpenFilesAndThreads(), Hand.WindowCount()); };
    const auto before = leftovers();
    const auto visit = [&] {
        // The instance is a temporary and ends with this statement, before the module is unloaded.
        Glance(*Open());
        Installed.Unload();
        EXPECT_FALSE(host::TModule::IsLoaded(Installed.Path));
    };

    for (int round = 0; round < 5; ++round)
        visit();
    const double heapBefore = HeapInUse();
    constexpr int Rounds = IsSanitized ? 1 : 20;
    for (int round = 0; round < Rounds; ++round)
        visit();

    EXPECT_LT(HeapInUse() - heapBefore, Rounds * SmallestAllocation);
    EXPECT_TRUE(Display.WaitUntil([&] { return leftovers() == before; }));
}

} // namespace
} // namespace kestu::test
