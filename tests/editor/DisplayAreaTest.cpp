/*
 * Exercises the area that shows either the wave of the current layer, the velocity range sliders
 * or the notices of the learn modes. Mouse gestures go in through the controls, and the outcome is
 * read from the engine's layers, so the route from gesture to engine is covered. Changes made
 * directly in the engine travel the other way and appear after a refresh, which is why Tick stands
 * between a change and its check. Automatic selection is suspended while a marker is held or the
 * layer menu is open, and resumes afterwards.
 */
#include "editor/display/DisplayArea.h"

#include "editor/EditorFixture.h"
#include "support/KitFixtures.h"

#include <gmock/gmock.h>

namespace kestu::editor {
namespace {

using controls::TVstKestuWaveDisplay;

class DisplayArea : public TEditorFixture {
protected:
    TVstKestuWaveDisplay& Wave() { return Find<TVstKestuWaveDisplay>("WaveDisplay"); }
    bool Shows(std::string_view name) { return TryFind<TControl>(*Window, name) != nullptr; }
    platform::TBitmap Picture() { return Desktop.Find(Window->Handle())->Pixels(); }
};

TEST_F(DisplayArea, ADragMovesAMarkerOfTheCurrentLayer)
{
    // 15000 frames over a display 150 pixels wide make 100 frames a pixel, so x = 20 stands for
    // frame 2000 and x = 100 for frame 10000.
    Effect.LoadSample(0, WriteSample("Long.wav", 15000));
    Tick();
    const auto sample = Layers(0).GetSampleClass(0);
    Press(Wave(), {20, 30});
    Tick();
    EXPECT_EQ(Wave().Sample.StartPoint(), 2000);
    // While the button is down, incoming notes must not switch to another pad, or the drag would
    // go on in a different sample.
    EXPECT_TRUE(Effect.IgnoreAutoSelect());
    Release();
    Drag(Wave(), {140, 30}, Wave(), {100, 30});
    // The first drag leaves the loop start at 2000 along with the start point; the second takes
    // the loop end from the right to 10000.
    EXPECT_EQ(std::pair(sample->LoopStart(), sample->LoopEnd()), std::pair(2000, 10000));
    EXPECT_EQ(Window->EditContext, ecSamples);
    EXPECT_FALSE(Effect.IgnoreAutoSelect());
}

TEST_F(DisplayArea, TheWheelAndTheSlidersZoomAndScroll)
{
    EXPECT_FALSE(Shows("ZoomSlider"));
    Effect.LoadSample(0, WriteSample("Long.wav", 16000));
    Tick();
    const auto par = Layers(0).GetLayerPar(0);
    // Zoom is already at its lower limit of 0, so a notch down changes nothing and no offset
    // slider appears.
    Wheel(Wave(), -1);
    EXPECT_EQ(par->ZoomLevel, 0);
    EXPECT_FALSE(Shows("OffsetSlider"));
    Wheel(Wave(), 10);
    EXPECT_EQ(Wave().ZoomLevel(), 2);
    DragBy(Find("ZoomSlider"), 0, -20);
    DragBy(Find("OffsetSlider"), 120, 0);
    EXPECT_EQ(Wave().ZoomLevel(), 4);
    const auto [first, last] = par->FramesInView.Get();
    // At zoom 4 a quarter of the 16000 frames is in view, and the offset slider at its right end
    // makes it the last 4000.
    EXPECT_EQ(std::pair(first, last), std::pair(12000, 16000));
}

TEST_F(DisplayArea, ThePictureFollowsEveryChangeAndRestsOtherwise)
{
    LoadLayers(0, 1);
    const auto par = Layers(0).GetLayerPar(0);
    // The changes build on one another. The attack is altered after its envelope is switched on,
    // and the deletion has to stay last because the others need the layer.
    const std::function<void()> changes[] = {[&] { par->IsSampleReversed = true; },
                                             [&] { par->PhaseFlip = true; },
                                             [&] { par->IsNormalised = !par->IsNormalised; },
                                             [&] { par->AmpEnvIsOn = true; },
                                             [&] { par->AmpAttack = 0.3f; },
                                             [&] { par->PitchEnvIsOn = true; },
                                             [&] { Layers(0).GetSampleClass(0)->SetLoopStart(900); },
                                             [&] {
                                                 // The new file is as long as the old one, 4410
                                                 // frames, so the picture has to react to the content
                                                 // and not just to the length.
                                                 Globals.Folder.Write("Layers/a.wav",
                                                                      test::FloatWaveOf(std::vector(4410, 0.5f)));
                                                 Layers(0).ReloadSamples();
                                             },
                                             [&] { Effect.DeleteSample(0, 0); }};
    // The picture covers the whole window, so the wave's rectangle is moved into form coordinates
    // before it is cut out.
    const platform::TRect wave = Wave().ClientRect().Moved(Wave().ClientToForm({}));
    // Taken by reference because the failure message works out the index from the element's
    // address.
    for (const auto& change : changes) {
        const platform::TBitmap before = Picture();
        change();
        Tick();
        EXPECT_NE(Picture().Scaled(wave, 150, 64), before.Scaled(wave, 150, 64)) << &change - changes;
        // Dropping the earlier paints shows whether a second refresh, with nothing changed, paints
        // again.
        Desktop.Find(Window->Handle())->Blits.clear();
        Tick();
        EXPECT_THAT(Desktop.Find(Window->Handle())->Blits, testing::IsEmpty());
    }
}

TEST_F(DisplayArea, ARangeSliderMovesOneEndOfEverySelectedLayer)
{
    LoadLayers(0, 3);
    Layers(0).SetLayerMode(shared::lmSingle);
    // A single-layer pad has no ranges to edit, so the request leaves the wave in place.
    Window->DisplayArea().EditVelocityRanges();
    EXPECT_TRUE(Shows("WaveDisplay"));

    Layers(0).SetLayerMode(shared::lmVelocity);
    Window->DisplayArea().EditVelocityRanges();
    // Opening the sliders turns plain velocity mode into the one with ranges of its own per layer.
    EXPECT_EQ(Layers(0).LayerMode(), shared::lmVelocityEx);
    EXPECT_TRUE(Shows("VelocityRangeSlider2") && !Shows("VelocityRangeSlider3") && !Shows("WaveDisplay"));

    // Layers 0 and 2 get different upper ends, to show that the drag moves the lower end of both
    // and leaves each its own maximum.
    Layers(0).SetVelocityRange(0, {0, 1});
    Layers(0).SetVelocityRange(2, {0, 0.9f});
    Layers(0).SetLayerIndex(0);
    Layers(0).SetLayerSelected(2, true);
    const engine::TRangeItem middle = Layers(0).VelocityRange(1);
    Tick();
    Press(Find("VelocityRangeSlider2"), {8, 76});
    MoveBy(0, -30);
    // A refresh in the middle of the drag must not reset the slider or lose the grip.
    Tick();
    MoveBy(0, -10);
    // The lower end has reached 51 of 127, and 0.9 x 127 = 114.3 is shown as 114.
    EXPECT_EQ(StatusText(), "Min = 51   Max = 114");
    Release();
    EXPECT_EQ(Layers(0).VelocityRange(0), (engine::TRangeItem{51.0f / 127, 1}));
    EXPECT_EQ(Layers(0).VelocityRange(1), middle);
    EXPECT_EQ(Layers(0).VelocityRange(2), (engine::TRangeItem{51.0f / 127, 0.9f}));

    Click("CloseVelocityRangesPageButton");
    EXPECT_TRUE(Shows("WaveDisplay"));
}

TEST_F(DisplayArea, DroppedFilesReplaceLayersAndACtrlDraggedLayerIsDuplicated)
{
    LoadLayers(0, 2);
    Layers(0).SetLayerIndex(0);
    DropFiles(Wave(), {WriteSample("x.wav")});
    Tick();
    // Without Ctrl, dropping a layer's button on the wave changes nothing.
    Drag(Find("Smp2Button"), Wave());
    EXPECT_EQ(LayerLetters(0), "xb");
    Drag(Find("Smp1Button"), Wave(), {.Ctrl = true});
    EXPECT_EQ(LayerLetters(0), "xbx");
    EXPECT_FALSE(Shows("WaveDisplay_InfoPanel"));

    Window->DisplayArea().EditVelocityRanges();
    // The slider that is hit decides which layer is replaced: slider 1 takes the file, although
    // layer 0 was chosen at the start.
    DropFiles(Find("VelocityRangeSlider1"), {WriteSample("y.wav")});
    EXPECT_EQ(LayerLetters(0), "xyx");
}

TEST_F(DisplayArea, OnlyAPlainRightClickOpensTheLayerMenu)
{
    LoadLayers(0, 1);
    ClickAt(Wave(), {50, 30}, platform::mbRight, {.Ctrl = true});
    EXPECT_FALSE(IsMenuOpen());
    RightClick(Wave());
    EXPECT_TRUE(Effect.IgnoreAutoSelect());
    ChooseMenuItem({"Delete Layer"});
    EXPECT_EQ(LayerLetters(0), "");
    EXPECT_FALSE(Effect.IgnoreAutoSelect());
}

TEST_F(DisplayArea, LearningShowsItsNoticesUntilItEnds)
{
    const std::function<void()> endings[] = {[&] { Click("TriggerLearnEndButton"); },
                                             [&] { Click("LearnTriggerNoteText"); }, [&] { Click("ModButton"); },
                                             [&] { Effect.ExitTriggerLearnMode(); }};
    // Opens the page with VelToAmpKnob first. The learn panel hides that knob, and its return
    // shows that the page came back.
    Click("ModButton");
    for (const auto& end : endings) {
        Window->DisplayArea().LearnAllTriggerNotes();
        Tick();
        EXPECT_TRUE(Effect.IsTriggerLearnActive() && Shows("WaveDisplay_TriggerLearnPanel") && !Shows("VelToAmpKnob"));
        end();
        Tick();
        EXPECT_TRUE(!Effect.IsTriggerLearnActive() && !Shows("WaveDisplay_TriggerLearnPanel") && Shows("VelToAmpKnob"));
    }

    // MIDI learning ends by its cancel button, but also by a click on an ordinary knob.
    for (const char* canceller : {"CancelMidiLearnButton", "VolKnob"}) {
        Effect.MidiManager().SetMidiLearnSingle(true);
        Tick();
        Click(canceller);
        Tick();
        EXPECT_FALSE(Effect.MidiManager().MidiLearnOn() || Shows("WaveDisplay_MidiLearnPanel"));
    }
}

} // namespace
} // namespace kestu::editor
