#include "editor/EditorFixture.h"

#include "controls/VstAnimationButton.h"
#include "controls/VstKnob.h"
#include "controls/VstLabel.h"
#include "dialogs/FloatingInfo.h"
#include "editor/display/DisplayArea.h"

#include <gmock/gmock.h>

namespace kestu::editor {
namespace {

using namespace instrument;
using controls::TVstKnob;
using testing::IsEmpty;

class Knobs : public TEditorFixture {
protected:
    Knobs() { Host.TakeCalls(); }

    /// The host's calls, with a run of the same call counted once.
    std::vector<std::string> TakeGestures()
    {
        std::vector<std::string> calls = Host.TakeCalls();
        calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
        return calls;
    }

    /// What the host should hear of one edit.
    std::vector<std::string> Gesture(TParName kind, int pad) const
    {
        const int index = Effect.KestuParameters().GetIndexOf(kind, pad);
        if (index < 0)
            return {};
        const std::string number = std::to_string(index);
        return {"BeginEdit " + number, "SetParameterAutomated " + number, "EndEdit " + number};
    }

    /// Every setting of one layer and its pad, but for the four that only repeat envelope stages.
    std::map<TParName, float> Settings(int pad, int layer) const
    {
        std::map<TParName, float> settings;
        for (int kind = pnPadPitch; kind <= pnSampleBalance; ++kind)
            if (kind != pnSampleAttack && (kind < pnEnvKnob2 || kind > pnEnvKnob4))
                settings[TParName(kind)] = Effect.GetKestuPar(pad, layer, TParName(kind));
        return settings;
    }

    std::string LabelText(std::string_view name) { return Find<controls::TVstLabel>(name).Caption(); }
    bool IsLit(std::string_view name) { return Find<controls::TVstAnimationButton>(name).IsButtonOn(); }
};

TEST_F(Knobs, EachEditsItsOwnKindOnTheSelectionInOneGesture)
{
    const struct {
        const char* knob;
        TParName kind;
        const char* shownAtThreeQuarters;
    } cases[] = {{"PitchKnob", pnPadPitch, "6.00"},
                 {"VolKnob", pnPadVolume, "150%"},
                 {"BalKnob", pnPadBalance, "50"},
                 {"FxParOneKnob", pnFxParOne, "56"},
                 {"FxParTwoKnob", pnFxParTwo, "56"},
                 {"AmpKnob1", pnEnvKnob1, "75"},
                 {"AmpKnob2", pnSampleHold, "75"},
                 {"AmpKnob3", pnSampleDecay, "75"},
                 {"AmpKnob4", pnSampleRelease, "75"},
                 {"L1Knob", pnSamplePitchL1, "6.00"},
                 {"T1Knob", pnSamplePitchT1, "75"},
                 {"L2Knob", pnSamplePitchL2, "6.00"},
                 {"T2Knob", pnSamplePitchT2, "75"},
                 {"SampleOffsetKnob", pnSampleOffset, "339ms"},
                 {"SamplePitchKnob", pnSamplePitch, "6.00"},
                 {"SampleVolumeKnob", pnSampleVolume, "150%"},
                 {"SampleBalanceKnob", pnSampleBalance, "50"},
                 {"VelToAmpKnob", pnVelToAmp, "75"},
                 {"VelToFxParOneKnob", pnVelToFxParOne, "75"},
                 {"VelToFxParTwoKnob", pnVelToFxParTwo, "75"},
                 {"HumaniseVelKnob", pnHumaniseVel, "75"},
                 {"HumaniseTimeKnob", pnHumaniseTime, "75"},
                 {"HumanisePitchKnob", pnHumanisePitch, "75"}};
    LoadLayers(5, 2);
    Effect.SelectPad(2);
    Effect.TogglePadMultiSelect(5);
    const int selected = Effect.PadSelected();
    Effect.MutablePads()[Effect.PadSelected()].SetPlayMode(shared::pmNoteOn);
    const auto untouched = Settings(3, 0);

    for (const auto& [name, kind, shown] : cases) {
        SCOPED_TRACE(name);
        if (kind == pnVelToAmp)
            Click("ModButton");
        Effect.SetKestuParAuto(kind, 0.5f);
        Tick();
        auto expected = Settings(5, 1);
        expected[kind] = 0.75f;

        auto& knob = Find<TVstKnob>(name);
        Press(knob);
        MoveBy(0, -knob.KnobBrain.PixelRange / 4 + 20);
        Tick();
        MoveBy(0, -21); // one more than needed, which is less than a semitone
        MoveBy(0, knob.KnobBrain.StepsPerIncrement == 1 ? 1 : 0);
        EXPECT_EQ(Window->FloatingInfo().Info(), shown);
        EXPECT_TRUE(Effect.IgnoreAutoSelect());
        Release();

        EXPECT_FALSE(Window->FloatingInfo().Visible() || Effect.IgnoreAutoSelect());
        EXPECT_EQ(TakeGestures(), Gesture(kind, selected));
        EXPECT_EQ(Settings(5, 1), expected);
        EXPECT_EQ(Effect.GetKestuPar(2, 0, kind), 0.75f);
    }
    EXPECT_EQ(Settings(3, 0), untouched);
}

TEST_F(Knobs, PollingShowsTheEngineAndSendsNothing)
{
    Effect.TogglePadMultiSelect(1);
    Effect.SetKestuPar(Effect.PadSelected(), 0, pnPadVolume, 0.2f);
    Tick();
    EXPECT_FLOAT_EQ(Find<TVstKnob>("VolKnob").Pos(), 0.2f);
    EXPECT_EQ(Effect.Pads()[1 - Effect.PadSelected()].Volume(), 1);
    EXPECT_THAT(TakeGestures(), IsEmpty());
}

TEST_F(Knobs, EveryGestureThatBeginsEndsAndNoOtherDoes)
{
    auto& knob = Find<TVstKnob>("BalKnob");
    const std::vector<std::string> gesture = Gesture(pnPadBalance, 0);
    ASSERT_EQ(gesture.size(), 3U);

    Wheel(knob, -1);
    EXPECT_FLOAT_EQ(Effect.Pads()[0].Balance(), 0.48f);
    EXPECT_EQ(TakeGestures(), gesture);

    Click(knob, {.Ctrl = true});
    EXPECT_EQ(Effect.Pads()[0].Balance(), 0.5f);
    EXPECT_THAT(TakeGestures(), IsEmpty());

    Press(knob);
    MoveBy(0, -5);
    Desktop.PressButton(platform::mbMiddle);
    Desktop.ReleaseButton(platform::mbMiddle);
    Effect.SelectPad(1);
    MoveBy(0, -5);
    Window->Close();
    std::vector<std::string> both = gesture;
    for (const std::string& call : Gesture(pnPadBalance, 1))
        both.push_back(call);
    EXPECT_EQ(TakeGestures(), both);
}

TEST_F(Knobs, ADoubleClickResetsTheStageThatTheKnobShows)
{
    LoadLayers(0, 1);
    const auto par = Effect.Pads()[0].CurLayerPar();
    par->AmpEnvType = shared::aeADSR;
    par->AmpSustain = par->AmpDecay = 0.3f;
    Tick();
    EXPECT_EQ(LabelText("LabelAmpKnob3"), "Sustain");
    DoubleClick(Find("AmpKnob3"));
    EXPECT_EQ(par->AmpSustain, 1);
    EXPECT_EQ(par->AmpDecay, 0.3f);
    EXPECT_EQ(Find<TVstKnob>("AmpKnob3").Pos(), 1);
    EXPECT_EQ(StatusText(), "Sample Amplitude Envelope - Sustain Stage   ");
}

TEST_F(Knobs, TheReleaseKnobComesAndGoesWithThePlayMode)
{
    const struct {
        shared::TPlayMode mode;
        const char* type;
        bool hasRelease;
    } cases[] = {{shared::pmOneShot, "AHD", false}, {shared::pmLoop, "AHDR", false}, {shared::pmNoteOn, "AHDR", true}};
    for (const auto& [mode, type, hasRelease] : cases) {
        Effect.MutablePads()[0].SetPlayMode(mode);
        Tick();
        EXPECT_EQ(LabelText("AmpEnvTypeButton"), type);
        EXPECT_EQ(TryFind<TControl>(*Window, "AmpKnob4") != nullptr, hasRelease);
        EXPECT_EQ(TryFind<TControl>(*Window, "LabelAmpKnob4") != nullptr, hasRelease);
        EXPECT_EQ(Find("AmpKnob2").Left(), hasRelease ? 48 : 64);
    }
}

TEST_F(Knobs, TheLampsAndHeadingsSwitchTheEnvelopesOfTheSelectedLayers)
{
    LoadLayers(0, 3);
    Layers(0).SetLayerIndex(0);
    Layers(0).SetLayerSelected(2, true);
    Click("AmpButton");
    Click("LabelPitchEnv");
    for (const int layer : {0, 1, 2}) {
        EXPECT_EQ(Layers(0).GetLayerPar(layer)->AmpEnvIsOn, layer != 1);
        EXPECT_EQ(Layers(0).GetLayerPar(layer)->PitchEnvIsOn, layer != 1);
    }
    Click("LabelAmpEnv");
    EXPECT_FALSE(IsLit("AmpButton"));
    EXPECT_TRUE(IsLit("PitchButton"));
}

TEST_F(Knobs, TheStripShowsAndSwitchesTheSelectedPad)
{
    Effect.MutablePads()[0].SetFxType("RingMod");
    Effect.MutablePads()[0].SetCut(3);
    Click("SoloButton");
    Tick();
    EXPECT_TRUE(Effect.Pads()[0].IsSolo() && IsLit("SoloButton") && !IsLit("MuteButton"));
    EXPECT_EQ(Find<controls::TVstAnimationButton>("FilterTypeButton").Caption(), "Ring");
    EXPECT_EQ(LabelText("LabelFxParTwo"), "Depth");
    EXPECT_EQ(LabelText("LabelCut"), "Cut: 3");

    Effect.SelectPad(1);
    Tick();
    EXPECT_TRUE(IsLit("MuteButton") && !Effect.Pads()[1].IsMute());
    Click("MuteButton");
    EXPECT_TRUE(Effect.Pads()[1].IsSolo()) << "while another is soloed, a pad is brought back by its own solo";
}

TEST_F(Knobs, TheMenuOfEachControlLearnsAControllerForItsKind)
{
    const struct {
        const char* control;
        TParName kind;
        bool offersAllLayers;
    } cases[] = {{"MuteButton", pnPadMute, false},    {"LabelOutput", pnPadOutputSelector, false},
                 {"LabelAmpEnv", pnAmpEnvIsOn, true}, {"PitchButton", pnPitchEnvIsOn, true},
                 {"PitchKnob", pnPadPitch, false},    {"SampleVolumeKnob", pnSampleVolume, true}};
    Effect.MidiManager().Clear();
    int controller = 20;
    for (const auto& [name, kind, offersAllLayers] : cases) {
        SCOPED_TRACE(name);
        RightClick(Find(name));
        EXPECT_THAT(MenuCaptions(), testing::Contains("Set All Layers").Times(offersAllLayers ? 1 : 0));
        ChooseMenuItem({"MIDI Learn   [CC: --]"});
        Tick();
        EXPECT_TRUE(Window->DisplayArea().IsLcdPanelVisible(lcdMidiLearnInfo));
        Effect.MidiManager().ProcessMidi(++controller, 0);
        Tick();
        EXPECT_FALSE(Window->DisplayArea().IsLcdPanelVisible(lcdMidiLearnInfo) || Effect.IgnoreAutoSelect());
        EXPECT_EQ(Effect.MidiManager().HasParBeenAutomated(kind), controller);
    }
    MoveTo(Find("MuteButton"));
    EXPECT_EQ(StatusText(), "Mute all selected Pads   [Midi CC: 21]");
    MoveTo(Find("PitchKnob"));
    EXPECT_EQ(StatusText(), "Pad Pitch   [MIDI CC: 25]");
    Effect.MidiManager().Clear();
}

} // namespace
} // namespace kestu::editor
