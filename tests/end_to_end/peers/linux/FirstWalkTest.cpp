/*
 * Walks through a first session with the editor: it names a sample folder, drags samples to pads,
 * splits their ranges, slices a loop, renames a pad, saves the kit, clears it and loads it again.
 * The test's thread keeps the windows working while a second thread sends input, polls for its
 * effect and renders audio. Input arrives some time after it was sent, so the steps wait for a
 * dialog, a state or a number of timer ticks before they build on it. The sound before the save
 * must equal the sound after the load.
 */
#include "DesktopTest.h"
#include "support/Pictures.h"

#include <atomic>
#include <thread>

namespace kestu::test {
namespace {

using namespace platform;
using namespace std::chrono_literals;

// Places in the editor while its browser is shown.
constexpr TPoint BrowserTab{9, 39}, EmptyBrowser{120, 200};
// Rows lie 14 pixels apart in the order of the file names, so another file in the folder could
// shift them.
constexpr TPoint KickRow{75, 33}, LoopRow{75, 47}, SnareRow{75, 61};
constexpr TPoint FirstPad{297, 63}, SecondPad{377, 63}, KitButton{416, 16}, ModeButton{627, 113};
constexpr TPoint FirstRangeBottom{656, 100}, FirstRangeMiddle{656, 64};
// Places in the options dialog.
constexpr TPoint AddNewButton{72, 316}, ApplyButton{504, 390};

/// What a new user does first, through xdotool. The walk runs on a thread of its own, which is also the audio thread,
/// because a dialog holds the interface thread for as long as it is open.
class FirstWalk : public TDesktopTest {
protected:
    // On return the locals go in reverse order: the walk's thread is joined first, then the timer
    // ends, and the frame closes last.
    void RunBesideTheEditor(const std::function<void()>& walk)
    {
        const host::TEditorFrame frame(Instance, "Host", EditorOrigin);
        const auto ticker = WindowSystem().StartTimer(10ms, [this] { ++fTicks; });
        std::atomic<bool> done = false;
        const std::jthread user([&] {
            // An exception that left the thread's function would end the whole process. Caught
            // here, a wait in vain becomes a failure, and the lines below still run.
            EXPECT_NO_THROW(walk());
            // After a failure, a dialog may still hold the interface thread.
            while (Hand.Windows().back().Title != "Host" && HasFailure()) {
                Hand.AskToClose(Hand.Windows().back().Id);
                Xdotool({"key", "Escape"});
            }
            // Must come last, since the interface thread stops serving windows once it sees this.
            done = true;
        });
        WindowSystem().RunUntil([&] { return done.load(); });
    }

    // Throws after a minute instead of using an assertion, which would only leave this helper and
    // let the walk go on.
    static void WaitFor(const std::string& what, const std::function<bool()>& condition)
    {
        for (const auto end = std::chrono::steady_clock::now() + 60s; !condition(); std::this_thread::sleep_for(5ms))
            if (std::chrono::steady_clock::now() > end)
                throw std::runtime_error("Waited in vain for " + what);
    }

    /// Lets the editor take what was sent to it, and refresh.
    void Settle()
    {
        // Counts ticks of the interface thread, not time, so a busy editor gets longer. At tick 40
        // it waits for tick 55, about 150 ms when nothing is in the way.
        WaitFor("the editor", [this, until = fTicks + 15] { return fTicks >= until; });
    }

    static std::string Xdotool(std::vector<std::string> arguments)
    {
        // The full path is needed, because the fixture's PATH names a folder without programs.
        arguments.insert(arguments.begin(), "/usr/bin/xdotool");
        TChildProcess process(arguments);
        WaitFor("xdotool", [&] { return process.HasEnded(); });
        return process.Output();
    }

    static void MoveTo(TPoint pos) { Xdotool({"mousemove", std::to_string(pos.X), std::to_string(pos.Y)}); }

    static void Click(TPoint pos, TPoint origin = EditorOrigin, const std::string& button = "1")
    {
        MoveTo(origin + pos);
        Xdotool({"click", button});
    }

    static void Enter(const std::string& text)
    {
        // Selects what the field holds, so that the text replaces it. The keys go to whatever has
        // the focus, so the field must have it already.
        Xdotool({"key", "ctrl+a"});
        Xdotool({"type", "--delay", "1", text});
        Xdotool({"key", "Return"});
    }

    void Drag(TPoint from, TPoint to)
    {
        MoveTo(EditorOrigin + from);
        Xdotool({"mousedown", "1"});
        // From (75, 33) to (297, 63) the pointer visits (186, 48), (298, 63) and (297, 63). The
        // editor gets time for each, so it sees a movement and not one jump.
        for (const TPoint pos : {TPoint{(from.X + to.X) / 2, (from.Y + to.Y) / 2}, to + TPoint{1, 0}, to}) {
            MoveTo(EditorOrigin + pos);
            Settle();
        }
        Xdotool({"mouseup", "1"});
        Settle();
    }

    /// Opens a menu and chooses an item by its place: from the top, or with a negative place from the bottom.
    void ChooseFromMenu(TPoint pos, const std::string& button, int place)
    {
        Click(pos, EditorOrigin, button);
        // Keys sent before the menu is up would go to the editor.
        WaitFor("a menu", [this] { return Hand.Windows().back().Kind == TScreenWindow::swMenu; });
        Settle();
        Xdotool({"key", "--repeat", std::to_string(std::abs(place)), place > 0 ? "Down" : "Up"});
        Xdotool({"key", "Return"});
    }

    /// Waits until a dialog has the keys, and answers its corner.
    TPoint Dialog(const std::string& title)
    {
        // Being in front is not enough, as text typed before the focus has moved would land in
        // another window.
        WaitFor(title, [&] {
            const TScreenWindow front = Hand.Windows().back();
            return front.Title == title && Xdotool({"getwindowfocus", "-f"}) == std::to_string(front.Id) + "\n";
        });
        const TRect bounds = Hand.Windows().back().Bounds;
        return {bounds.Left, bounds.Top};
    }

    /// Samples are loaded at the end of a block, so the audio runs meanwhile.
    void WaitForState(const std::string& key, const std::string& ending)
    {
        WaitFor(key + " to end in \"" + ending + "\"", [&] {
            Instance.ProcessBlock(64);
            const std::string value = TState(Instance.GetChunk()).StringOr(key);
            // Any text ends with an empty one, so an empty ending asks for an empty value instead.
            return ending.empty() ? value.empty() : value.ends_with(ending);
        });
    }

    /// Every pad, softly and then loudly.
    TChannels PlayKit()
    {
        std::vector<TMidiMessage> notes;
        // Hits 0 and 1 play the first note at velocities 20 and 127, at frames 0 and 1000. Hit 31
        // plays the sixteenth note at frame 31000.
        for (int hit = 0; hit < 32; ++hit)
            notes.push_back(NoteOn(hit * 1000, FirstNote + hit / 2, hit % 2 == 0 ? 20 : 127));
        // Rendered and thrown away, which gives earlier sounds this long to fade before the take.
        Instance.Render(SampleFrames);
        return Play(Instance, notes, 32 * 1000);
    }

    void Look(const std::string& name)
    {
        // Without the variable this does nothing, not even settle.
        if (const std::string folder = ReadEnvironmentVariable("KESTU_SCREENSHOTS"); !folder.empty()) {
            Settle();
            SavePng(TVirtualDisplay::Photograph({50, 50, 950, 550}), JoinPath(folder, "Walk " + name + ".png"));
        }
    }

    void WriteHits(const std::string& name, int count, double radiansPerFrame)
    {
        constexpr int HitLength = 4000;
        std::vector<float> values(static_cast<std::size_t>(count * HitLength));
        // The envelope starts again at 1 every 4000 frames and has fallen to about 0.003 by then.
        // Sixteen hits thus give 64000 frames with sixteen clear beginnings to slice at.
        for (int i = 0; i < std::ssize(values); ++i)
            values[i] = static_cast<float>(std::exp(i % HitLength / -700.0) * std::sin(i * radiansPerFrame));
        Installed.WriteSample("My Sounds/" + name, values);
    }

    static constexpr TPoint EditorOrigin{100, 100};
    TInstance Instance{Installed.Module()};
    THand Hand;

private:
    // Written by the timer on the interface thread and read by the walk's thread.
    std::atomic<int> fTicks = 0;
};

TEST_F(FirstWalk, AKitBuiltWithTheMouseSoundsTheSameAfterASaveAndALoad)
{
    WriteHits("Kick.wav", 1, 0.02);
    WriteHits("Loop.wav", 16, 0.1);
    WriteHits("Snare.wav", 1, 0.3);
    const std::string kit = Installed.Folder / "Mine.dkt";

    RunBesideTheEditor([&] {
        Settle();
        Click(BrowserTab);
        Settle();
        Look("1 Empty");
        Click(EmptyBrowser);
        Click(AddNewButton, Dialog("Kestu: Options"));
        Dialog("Choose Sample Directory");
        Enter(Installed.Folder / "My Sounds");
        Click(ApplyButton, Dialog("Kestu: Options"));
        Settle();

        Click(LoopRow);
        WaitFor("the audition", [&] { return Instance.Render(64)[0].back() != 0; });
        Drag(KickRow, FirstPad);
        WaitForState("Pad0LayersSampleFile0", "Kick.wav");
        Drag(SnareRow, FirstPad);
        WaitForState("Pad0LayersSampleFile1", "Snare.wav");
        Settle();

        const TChannels bothLayers = PlayKit();
        ChooseFromMenu(ModeButton, "1", -1);
        Settle();
        Drag(FirstRangeBottom, FirstRangeMiddle);
        const TChannels ranged = PlayKit();
        // Frame 500 lies within the first pad's soft hit, since the loud one begins at frame 1000.
        EXPECT_NE(ranged[0][500], bothLayers[0][500]) << "a soft hit no longer plays the kick";
        Look("2 Layers");

        // The lock keeps the slices off the first pad.
        constexpr int PadLockItem = -3;
        ChooseFromMenu(FirstPad, "3", PadLockItem);
        Settle();
        ChooseFromMenu(LoopRow, "3", 1);
        // The last pad's name shows that the slices have reached all the way.
        WaitForState("Pad15PadName", "Slice 16");
        ChooseFromMenu(FirstPad, "3", PadLockItem);
        Settle();

        ChooseFromMenu(SecondPad, "3", 2);
        Settle();
        Look("3 Rename");
        Enter("Tick");
        WaitForState("Pad1PadName", "Tick");
        const TChannels built = PlayKit();

        ChooseFromMenu(KitButton, "1", 5);
        Dialog("Save");
        Enter(kit);
        WaitFor("the kit", [&] { return FileExists(kit); });
        Settle();
        // With the source files gone, the load below cannot get its sound from them.
        std::filesystem::remove_all(Installed.Folder / "My Sounds");

        ChooseFromMenu(KitButton, "1", 1);
        WaitForState("Pad15PadName", "");
        // Silence here proves that the sound after the load is not left over from before.
        EXPECT_THAT(PlayKit()[0], testing::Each(0.0f));

        ChooseFromMenu(KitButton, "1", 2);
        Dialog("Open File");
        Enter(kit);
        WaitForState("Pad15PadName", "Slice 16");
        WaitForState("Pad1PadName", "Tick");
        EXPECT_TRUE(PlayKit() == built);
        // Two silent takes would be equal too. The last frame belongs to the last pad's loud hit.
        EXPECT_NE(built[0].back(), 0);
        Settle();
        Look("4 Loaded");
    });
}

} // namespace
} // namespace kestu::test
