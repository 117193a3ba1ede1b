/*
 * Plays a host with eight busy instances, two of which show their editors, while a monkey on a
 * second thread clicks, drags and types at them. Each turn of the interface thread replaces
 * editors that have closed, sends keys and idle calls and pumps the windows, then raises a counter
 * by which the monkey knows that its input had time to arrive. Calls from an instance to the host
 * pass through its track, which checks that automation gestures come in pairs and at times calls
 * straight back into the instance.
 */
#include "DesktopTest.h"
#include "Monkey.h"
#include "end_to_end/hostile/BusyInstance.h"
#include "platform/vst/VstKeys.h"
#include "support/KitFixtures.h"

#include <set>

namespace kestu::test {
namespace {

using namespace platform;

/// A track of the host: a busy instance, and at times its editor, into which the host may call back from any call.
class TTrack {
public:
    TTrack(const host::TModule& module, std::span<const TBytes> states, TTrial& trial, TDice& dice)
        : fTrial(trial), fDice(dice),
          fBusy(module, states, trial, dice, {.OnCall = [this](const THostCall& call) { return Hear(call); }})
    {}

    ~TTrack()
    {
        // Closing comes before the check, so a gesture that ends with the editor still counts as
        // ended.
        HideEditor();
        EXPECT_THAT(fGestures, testing::IsEmpty()) << "these parameters' gestures never ended";
    }

    TInstance& Instance() { return fBusy.Instance; }
    bool ShowsEditor() const { return fShowsEditor; }

    void ShowEditor(TPoint position)
    {
        // The old frame goes before a new one opens, and the flag rises only once the new one is
        // complete. Calls made during opening are therefore not answered with calls back in.
        HideEditor();
        fFrame.emplace(Instance(), TMonkey::FrameTitle, position);
        fShowsEditor = true;
        fTrial.Count("editors opened");
    }

    void HideEditor()
    {
        // Lowered before the frame goes, so that calls made while closing find no open editor to
        // call back into.
        fShowsEditor = false;
        fFrame.reset();
    }

private:
    THostAnswer Hear(const THostCall& call)
    {
        // The gestures and flags have no lock, so calls from other threads leave before they touch
        // them.
        if (std::this_thread::get_id() != fInterfaceThread)
            return std::nullopt;
        // Gestures on different parameters may overlap, but one parameter may not begin twice
        // without an end.
        if (call.Request == THostRequest::BeginEdit) {
            EXPECT_TRUE(fGestures.insert(call.Index).second) << "a second beginning for " << call.Index;
            fTrial.Count("automation gestures");
        } else if (call.Request == THostRequest::EndEdit) {
            EXPECT_EQ(fGestures.erase(call.Index), 1u) << "an end without a beginning for " << call.Index;
        }
        // The saving flag keeps a call made during a save from starting another save or closing
        // the editor.
        if (fShowsEditor && !fIsSaving && fDice.OneIn(6))
            CallBackIn();
        return std::nullopt;
    }

    void CallBackIn()
    {
        fTrial.Count("calls from inside a call");
        // Closing, saving and reading a parameter's text have one chance in five each, and the
        // pause with an idle call has two.
        switch (fDice.Below(5)) {
        case 0:
            // Only the editor is closed here, while the frame stays. The lowered flag makes the
            // next turn give this place to another track, and the frame goes then.
            fShowsEditor = false;
            Instance().Dispatch(TEffectRequest::EditorClose);
            fTrial.Count("editors closed from inside a call");
            break;
        case 1:
            fIsSaving = true;
            fBusy.SaveState();
            fIsSaving = false;
            break;
        case 2: Instance().Text(TEffectRequest::GetParameterDisplay, fDice.Below(ParameterCount)); break;
        default:
            // Long enough for the next input to arrive.
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            Instance().Dispatch(TEffectRequest::EditorIdle);
        }
    }

    // A track must be made on the interface thread, since this is what its calls are compared
    // with.
    const std::thread::id fInterfaceThread = std::this_thread::get_id();
    TTrial& fTrial;
    TDice& fDice;
    std::set<int> fGestures;
    bool fShowsEditor = false;
    bool fIsSaving = false;
    // Comes after all that Hear uses, because the instance may call the host while it is being
    // made or destroyed. The frame follows, so it goes before its instance.
    TBusyInstance fBusy;
    std::optional<host::TEditorFrame> fFrame;
};

class HostileDesktop : public TDesktopTest {
protected:
    HostileDesktop()
    {
        Installed.SetOption("BrowserDefaultsOpen", "True");
        Installed.SetOption("OneClickTriggersPad", "True");
        Installed.SetOption("SendMidiFromMouseInput", "True");
        Installed.Folder.Write("ShowDebugMenu.txt");
        WriteKits();
        for (std::optional<TTrack>& track : fTracks)
            track.emplace(Installed.Module(), fStates, Trial, fDice);
    }

    /// One turn of the host's interface thread.
    void Work()
    {
        // A place is filled when it is empty, when its editor was closed from inside a call, and
        // now and then at random. After this loop both places hold a track, which the pick below
        // relies on.
        for (std::size_t place = 0; place < fShown.size(); ++place)
            if (!fShown[place] || !fShown[place]->ShowsEditor() || fDice.OneIn(600))
                ShowAnotherTrack(place);

        TInstance& instance = fDice.Pick(fShown)->Instance();
        if (fDice.OneIn(60)) {
            instance.Dispatch(TEffectRequest::EditorKeyDown, fDice.OneIn(3) ? '[' : ']', 0, nullptr, kmControl);
            Trial.Count("steps to another kit");
        } else if (fDice.OneIn(15)) {
            // Either a letter without a special key, or a special key without a letter.
            const int character = fDice.OneIn(2) ? fDice.Between('a', 'z') : 0;
            const int key = character == 0 ? WildIndex(fDice, 60) : 0;
            instance.Dispatch(TEffectRequest::EditorKeyDown, character, key, nullptr,
                              static_cast<float>(fDice.Below(3)));
            Trial.Count("keys from the host");
        }
        instance.Dispatch(TEffectRequest::EditorIdle);
        WindowSystem().Pump();
    }

    TTrial Trial{100};

private:
    void ShowAnotherTrack(std::size_t place)
    {
        // The place is emptied first, so the same track may be chosen again, while the one in the
        // other place may not.
        if (TTrack* old = std::exchange(fShown[place], nullptr))
            old->HideEditor();
        std::optional<TTrack>* track = nullptr;
        // At most one of the eight tracks is still shown here, so the search finds a free one.
        while (!track || std::ranges::count(fShown, &**track) > 0)
            track = &fTracks[static_cast<std::size_t>(fDice.Below(static_cast<int>(fTracks.size())))];
        // Replaces the whole instance at times, so that others keep running while one is destroyed
        // and made. The pointer is taken only afterwards.
        if (fDice.OneIn(4))
            track->emplace(Installed.Module(), fStates, Trial, fDice);
        fShown[place] = &**track;
        fShown[place]->ShowEditor({100, 400 * static_cast<int>(place)});
    }

    /// Kits of several formats in one folder: whole, with a sample missing, and cut short.
    void WriteKits()
    {
        const std::vector<std::string> samples = WriteAwkwardSamples(Installed);
        const std::string folder = "Kestu Data/Drum Kits/";
        // The other formats get the letters between these, so in order of name each has one of
        // these kits beside it.
        for (const std::string name : {"A", "C", "E", "G"}) {
            TState kit = RandomState(fDice, samples);
            kit.AddString("DrumKitInfoKitName", name);
            kit.AddBoolean("BrowserIsOpen", name != "G");
            // Writing the empty file first yields its path, which the kit must contain before it
            // is saved over it.
            kit.AddString("DrumKitInfoFilename", Installed.Folder.Write(folder + name + ".dkt"));
            kit.SaveToFile(kit.StringOr("DrumKitInfoFilename"));
            fStates.push_back(kit.Bytes());
        }
        Installed.Folder.Write(folder + "Hit.wav", SteadyWave(0.5f));
        Installed.Folder.Write(folder + "B.sfz", "<region> key=36 sample=Hit.wav <region> key=37 sample=Gone.wav");
        Installed.Folder.Write(folder + "D.pgm", MpcProgramOf({{{"Hit"}}, {{"Hit", "Hit"}}}));
        Installed.Folder.Write(folder + "F.202", Sr202KitOf({{"Click", {30000, -30000, 100}}}));
        Installed.Folder.Write(folder + "H.dkt", Installed.Folder.Read(folder + "A.dkt").substr(0, 5000));
    }

    // Declared before the tracks, which keep a reference to it until they are destroyed.
    TDice fDice{Trial.Dice.Bits()};
    std::vector<TBytes> fStates;
    std::array<std::optional<TTrack>, 8> fTracks;
    std::array<TTrack*, 2> fShown{};
};

TEST_F(HostileDesktop, EightBusyInstancesSurviveAMonkeyAtTheirEditors)
{
    std::atomic<int> idleCalls = 0;
    std::atomic<bool> isDone = false;
    TMonkey monkey(Trial, idleCalls);
    const std::jthread user([&](const std::stop_token& stop) {
        while (Trial.NextRound())
            monkey.MakeGesture();
        // A dialog can hold the interface thread inside its turn, where it would never see the
        // flag. Dialogs are therefore cancelled until the main loop has ended and the thread's
        // destructor asks it to stop.
        for (isDone = true; !stop.stop_requested();)
            monkey.CancelDialogs();
    });
    while (!isDone) {
        Work();
        // Raised only after the pump, so each count stands for a finished turn.
        idleCalls.fetch_add(1, std::memory_order_relaxed);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace
} // namespace kestu::test
