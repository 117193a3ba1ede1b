#include "DesktopTest.h"
#include "platform/vst/VstKeys.h"

#include <map>
#include <thread>

namespace kestu::test {
namespace {

using namespace platform;

/// A host whose every instance has an interface thread of its own, and which sends idle calls from a timer thread.
class EditorThreads : public TDesktopTest {
protected:
    EditorThreads()
    {
        for (int pad = 0; pad < 4; ++pad)
            SetSteadyPad(pad, 0.1f);
        WithMissingSample = State;
        WithMissingSample.SetLayer(5, 0, Installed.Folder / "Samples/Gone.wav");
    }

    /// A frame of the host's, on a connection of the test's own.
    TWindowHandle MakeFrame(TPoint position)
    {
        const xcb_window_t frame = fFrames.MakeWindow(fFrames.Root(), TRect::FromSize(position.X, position.Y, 820, 400),
                                                      false, XCB_EVENT_MASK_NO_EVENT);
        xcb_map_window(fFrames.Get(), frame);
        fFrames.Sync();
        return frame;
    }

    /// Opens and closes the editor again and again, with keys and idle calls between.
    static void Drive(TInstance& instance, TWindowHandle frame)
    {
        // The pad to the right, the next and the previous sample, the browser shown or hidden (which resizes the
        // window), the pad to the left, and a key that the host keeps.
        constexpr TVstKey KeyF5{44};
        const struct {
            int Character;
            TVstKey Key;
        } keys[] = {{'d', TVstKey::None}, {'n', TVstKey::None}, {'b', TVstKey::None},
                    {0, KeyF5},           {'a', TVstKey::None}, {0, TVstKey::Space}};
        for (int round = 0; round < 4; ++round) {
            // NOLINTNEXTLINE(performance-no-int-to-ptr): the interface passes window handles as pointers.
            EXPECT_EQ(instance.Dispatch(TEffectRequest::EditorOpen, 0, 0, reinterpret_cast<void*>(frame)), 1);
            for (const auto& key : keys) {
                instance.Dispatch(TEffectRequest::EditorKeyDown, key.Character, static_cast<int>(key.Key));
                instance.Dispatch(TEffectRequest::EditorIdle);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            instance.Dispatch(TEffectRequest::EditorClose);
        }
    }

    TState WithMissingSample;

private:
    TXcbConnection fFrames{""};
};

TEST_F(EditorThreads, EditorsOnTwoThreadsAnIdleTimerAndARestoresQuestionOnAThirdKeepOutOfEachOthersWay)
{
    using namespace std::chrono;
    const auto first = Open();
    const auto second = Open();
    const TWindowHandle frames[] = {MakeFrame({0, 0}), MakeFrame({0, 400})};
    // Made first: two threads may not connect to the display at once.
    THand hand;
    std::map<xcb_window_t, steady_clock::time_point> questions;
    const auto isAsking = [&] {
        for (const TScreenWindow& window : hand.Windows())
            if (window.Title.starts_with("File Not Found"))
                questions.try_emplace(window.Id, steady_clock::now());
        return !questions.empty();
    };

    std::jthread restorer([&] {
        // The instance asks about missing files only on the thread that made it.
        TInstance third(Installed.Module());
        for (int round = 0; round < 3; ++round)
            EXPECT_TRUE(third.SetChunk(WithMissingSample.Bytes()));
    });
    for (const auto start = steady_clock::now(); !isAsking() && steady_clock::now() - start < seconds(30);)
        std::this_thread::sleep_for(milliseconds(10));
    ASSERT_FALSE(questions.empty());

    std::atomic<bool> done = false;
    std::jthread timer([&] {
        while (!done) {
            first->Dispatch(TEffectRequest::EditorIdle);
            second->Dispatch(TEffectRequest::EditorIdle);
            std::this_thread::sleep_for(milliseconds(3));
        }
    });
    std::jthread user([&](const std::stop_token& stop) {
        // Each question stays a while, so that the editors' requests come meanwhile.
        for (; !stop.stop_requested(); std::this_thread::sleep_for(milliseconds(20))) {
            isAsking();
            for (const auto& [window, since] : questions)
                if (steady_clock::now() - since > milliseconds(200))
                    hand.AskToClose(window);
        }
    });
    {
        const std::jthread one([&] { Drive(*first, frames[0]); });
        const std::jthread two([&] { Drive(*second, frames[1]); });
    }
    restorer.join();
    done = true;
    timer.join();
    user.request_stop();
}

} // namespace
} // namespace kestu::test
