#include "MenuFixture.h"
#include "editor/display/DisplayArea.h"
#include "editor/menus/MenuBuilders.h"

namespace kestu::editor::menu_test {
namespace {

/// The first pad holds three layers, of which the second is the current one.
class LayerMenus : public TMenuFixture {
protected:
    LayerMenus()
    {
        LoadLayers(0, 3);
        Layers(0).SetLayerIndex(1);
        Tick();
    }

    std::shared_ptr<engine::TLayerPar> Par(int layer, int pad = 0) { return Layers(pad).GetLayerPar(layer); }

    std::function<bool()> LettersAre(const std::string& letters)
    {
        return [this, letters] { return LayerLetters(0) == letters; };
    }

    const std::function<void()> Open = [this] { RightClick(Find("Smp2Button")); };
};

TEST_F(LayerMenus, LayersAreEdited)
{
    RunCases(Open, {
                       {{"Normalise"}, [&] { return !Par(1)->IsNormalised && Par(0)->IsNormalised; }},
                       {{"Phase Flip"}, [&] { return Par(1)->PhaseFlip && !Par(0)->PhaseFlip; }, {"Phase Flip"}},
                       {{"Reverse"}, [&] { return Par(1)->IsSampleReversed.Get(); }, {"Reverse"}},
                       {{"Load Next Sample"}, LettersAre("acc")},
                       {{"Load Previous Sample"}, LettersAre("abc")},
                       {{"Duplicate Layer"}, LettersAre("abcb")},
                       {{"Delete Layer"}, LettersAre("acb")},
                   });
    WriteSample("Layers/a.wav", 100);
    RunCases(Open, {{{"Reload Samples"}, [&] { return Layers(0).GetSampleClass(0)->SampleFrames() == 100; }}});

    PickHidden(SampleListMenu(*Window, 0), {"Cut Layer"});
    PickHidden(SampleListMenu(*Window, 0), {"Paste Layer"});
    PickHidden(SampleListMenu(*Window, 0), {"Copy Layer"});
    Pick(Opener(&TMenus::ShowSmallSampleListMenu), {"Paste Layer"});
    PickHidden(SampleListMenu(*Window, 0), {"Load Sample"}, WriteSample("z.wav"));
    EXPECT_EQ(LayerLetters(0), "cbacz");
}

TEST_F(LayerMenus, TheStatusLineNamesTheNeighbouringSample)
{
    for (const auto& [item, name] :
         {std::pair("Load Next Sample", "c.wav"), std::pair("Load Previous Sample", "b.wav")}) {
        Pick(Open, {item});
        Tick();
        EXPECT_EQ(StatusText(), name) << item;
    }
}

TEST_F(LayerMenus, ASampleIsHandedToOtherPrograms)
{
    const std::string sample = Path("Layers/b.wav");
    Pick(Open, {"Show In Windows Explorer..."});
    ASSERT_THAT(Desktop.ShellRequests, SizeIs(1));
    EXPECT_EQ(Desktop.ShellRequests.back().Target, sample);

    Options().SampleEditors = TTextInfoBundle{};
    const std::string program = Globals.Folder.Write("Waver.exe");
    Pick(Open, {"Choose Sample Editor..."}, program);
    Options().AddSampleEditor("Gone", Path("gone.exe"));
    EXPECT_THAT(CaptionsOf(Open), Not(Contains(AnyOf("Choose Sample Editor...", "Edit with Gone..."))));
    Pick(Open, {"Edit with Waver..."});
    EXPECT_EQ(Desktop.ShellRequests.back(), (platform::TShellRequest{platform::saOpenWith, sample, program}));

    platform::RemoveFile(sample);
    Pick(Open, {"Edit with Waver..."}, Path("Rescued.wav"));
    EXPECT_EQ(TakeMessage(), "This file only exists in RAM. It must be saved before editing.");
    EXPECT_EQ(Desktop.ShellRequests.back().Target, Path("Rescued.wav"));
    EXPECT_EQ(Layers(0).GetSampleClass(1)->Filename(), Path("Rescued.wav"));
}

TEST_F(LayerMenus, ControllersAreLearnedAndForgotten)
{
    const std::function<void()> knob = [&] { Window->Menus().ShowKnobMenu(pnSampleVolume, true); };
    const struct {
        std::function<void()> open;
        TMenuPath learn, unlearn;
        TParName par;
    } cases[] = {
        {Open, {"MIDI Learn", "Sample Start   [CC: "}, {"MIDI Unlearn", "Sample Start"}, pnSampleStart},
        {Open, {"MIDI Learn", "Sample End   [CC: "}, {"MIDI Unlearn", "Sample End"}, pnSampleEnd},
        {Open, {"MIDI Learn", "Sample Zoom   [CC: "}, {"MIDI Unlearn", "Sample Zoom"}, pnSampleZoom},
        {Open, {"MIDI Learn", "Sample Scroll   [CC: "}, {"MIDI Unlearn", "Sample Scroll"}, pnSampleScroll},
        {knob, {"MIDI Learn   [CC: "}, {"MIDI Unlearn"}, pnSampleVolume},
    };
    Effect.MidiManager().Clear();
    for (const auto& c : cases) {
        const auto learnItem = [&](const char* ending) {
            TMenuPath path = c.learn;
            path.back() += ending;
            return path;
        };
        Pick(c.open, learnItem("--]"));
        EXPECT_TRUE(Window->DisplayArea().IsLcdPanelVisible(lcdMidiLearnInfo));
        Effect.MidiManager().ProcessMidi(20, 0);
        EXPECT_EQ(Effect.MidiManager().HasParBeenAutomated(c.par), 20);
        Tick();
        c.open();
        EXPECT_NO_THROW(MenuItem(learnItem("20]")));
        ChooseMenuItem(c.unlearn);
        Advance();
        EXPECT_EQ(Effect.MidiManager().HasParBeenAutomated(c.par), -1);
    }

    Par(1)->SampleVolume = 0.5f;
    Effect.TogglePadMultiSelect(5);
    RunCases(knob,
             {{{"Set All Layers"}, [&] { return Par(0)->SampleVolume == 0.5f && Par(7, 5)->SampleVolume == 0.5f; }}});
    EXPECT_THAT(CaptionsOf([&] { Window->Menus().ShowKnobMenu(pnPadPitch, false); }), Not(Contains("Set All Layers")));
}

TEST_F(LayerMenus, ModesEffectsAndEnvelopesReachTheSelectedPads)
{
    Effect.TogglePadMultiSelect(5);
    const auto mode = [&](TLayerMode expected) {
        return [this, expected] { return Layers(5).LayerMode() == expected; };
    };
    const auto ranges = [&] { return Window->DisplayArea().IsLcdPanelVisible(lcdVelocityEdit); };
    const auto modeButton = Button("ModeSelectButton");
    RunCases(modeButton, {
                             {{"Velocity"}, mode(lmVelocity)},
                             {{"Round Robin"}, mode(lmRoundRobin)},
                             {{"Random"}, mode(lmRandom)},
                             {{"Layer Tight"}, mode(lmLayerTight)},
                             {{"Layer Loose"}, mode(lmLayerLoose)},
                             {{"Edit Velocity Ranges"}, ranges},
                             {{"Single"}, [&] { return mode(lmSingle)() && !ranges(); }},
                         });
    modeButton();
    EXPECT_FALSE(MenuItem({"Edit Velocity Ranges"}).Enabled);
    CloseMenu();

    const auto effect = [&](const char* item, const char* type) {
        return TCase{{item}, [this, type] { return Pad(5).FxType() == type; }, {item}};
    };
    RunCases(Opener(&TMenus::ShowFilterTypeMenu),
             {effect("Distortion", "Distortion"), effect("Lp12", "Lp"), effect("Hp12", "Hp"),
              effect("Ring Mod", "RingMod"), effect("None", "None")});
    PickHidden(FilterTypeMenu(*Window), {"Hard Clip"});
    EXPECT_EQ(Pad(5).FxType(), "H Clip");

    const auto envelopes = Opener(&TMenus::ShowAmpEnvTypeMenu);
    RunCases(envelopes, {{{"ADS - Attack Decay Sustain"}, [&] { return Par(7, 5)->AmpEnvType == aeADSR; }}});
    Pad(0).SetPlayMode(pmNoteOn);
    RunCases(envelopes, {{{"AHDR - Attack Hold Decay Release"}, [&] { return Par(7, 5)->AmpEnvType == aeAHDR; }}});
}

TEST_F(LayerMenus, VelocityRangesAreArrangedAndCopied)
{
    const auto open = Opener(&TMenus::ShowVelocityRangeOptions);
    const auto loudestStartsAt = [&](int pad, int velocity) {
        return [=, this] {
            return std::abs(Layers(pad).VelocityRange(0).Min * 127 - static_cast<float>(velocity)) < 0.01f;
        };
    };
    Effect.TogglePadMultiSelect(5);
    RunCases(open, {{{"Split"}, loudestStartsAt(0, 85)}, {{"Remove Overlaps"}, loudestStartsAt(0, 86)}});
    Pick(open, {"Copy Ranges"});
    RunCases(open, {{{"Reset All"}, loudestStartsAt(0, 0)}, {{"Paste Ranges"}, loudestStartsAt(5, 86)}});
}

} // namespace
} // namespace kestu::editor::menu_test
