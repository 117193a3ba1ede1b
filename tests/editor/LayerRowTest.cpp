/*
 * Drives the row of layer buttons with simulated mouse input and checks what the buttons, the info
 * texts and the engine show afterwards. Samples go into the engine first, clicks and drags go to
 * the buttons, and the results come back as short strings: lamps such as "x.xx", or one letter for
 * each layer's file, such as "bca". Pads and layers count from 0, while the names of the buttons
 * count from 1. Steps within a test build on each other, since each starts from the selection that
 * the one before it left.
 */
#include "controls/VstAnimationButton.h"
#include "controls/VstLabel.h"
#include "dialogs/FloatingInfo.h"
#include "editor/EditorFixture.h"
#include "editor/display/DisplayArea.h"
#include "platform/graphics/TextLayout.h"
#include "platform/system/Files.h"
#include "support/KitFixtures.h"

#include <cmath>

namespace kestu::editor {

using namespace std::chrono_literals;

namespace {

using namespace testing;
using controls::TVstAnimationButton;

class LayerRow : public TEditorFixture {
protected:
    static std::string ButtonName(int layer) { return "Smp" + std::to_string(layer + 1) + "Button"; }
    TControl& Button(int layer) { return Find(ButtonName(layer)); }

    /// The buttons that show: "x" for a lit one, "." for a dark one.
    std::string Lamps()
    {
        Tick();
        std::string lamps;
        // A layer without a button adds no character, so the length tells how many buttons exist:
        // four layers give four characters, an empty pad gives "".
        for (int layer = 0; layer < shared::MaxLayers; ++layer)
            if (const auto* button = TryFind<TVstAnimationButton>(*Window, ButtonName(layer)))
                lamps += button->IsButtonOn() ? 'x' : '.';
        return lamps;
    }

    void ShiftClick(int layer) { Click(Button(layer), {.Shift = true}); }
};

TEST_F(LayerRow, ShowsTheSelectedPadsLayersAndMode)
{
    EXPECT_EQ(Lamps(), "");
    EXPECT_EQ(TryFind(*Window, "ModeSelectButton"), nullptr);

    LoadLayers(0, 4);
    Layers(0).SetLayerMode(shared::lmRoundRobin);
    EXPECT_EQ(Lamps(), "x...");
    EXPECT_EQ(Find<TVstAnimationButton>("ModeSelectButton").Caption(), "R.Robin");

    // With a second pad selected, all four lamps light, not only that of the current layer.
    Effect.TogglePadMultiSelect(1);
    EXPECT_EQ(Lamps(), "xxxx");
}

TEST_F(LayerRow, ShiftAddsToTheSelectionAndAPlainClickCollapsesItOnRelease)
{
    LoadLayers(0, 4);
    // Layer 0 is already the selected one, and this click leaves it lit; layers 2 and 3 then join
    // it.
    ShiftClick(0);
    EXPECT_EQ(Lamps(), "x...");
    ShiftClick(2);
    ShiftClick(3);
    EXPECT_FALSE(Effect.Pads()[0].Active());

    // The press must leave the selection alone, as it may begin a drag of all lit layers. Only the
    // release narrows it to layer 2.
    Press(Button(2));
    EXPECT_EQ(Lamps(), "x.xx");
    EXPECT_TRUE(Effect.IgnoreAutoSelect());
    Release();
    EXPECT_EQ(Lamps(), "..x.");
    EXPECT_FALSE(Effect.IgnoreAutoSelect());
    EXPECT_EQ(Window->EditContext, ecSamples);
}

TEST_F(LayerRow, AClickPlaysItsLayerAloneInTheMiddleOfItsVelocities)
{
    for (int layer = 0; layer < 4; ++layer)
        Effect.LoadSample(0, Globals.Folder.Write(std::to_string(layer) + ".wav", test::SteadyWave(1)));
    Tick();
    const auto heardFrom = [&](int layer) {
        // Ends the sound of the click before, which could otherwise add to the level measured
        // here.
        Effect.MutablePads()[0].Kill();
        Click(Button(layer));
        std::array<float, 64> left{}, right{};
        float* const outs[] = {left.data(), right.data()};
        Effect.ProcessAudioBlock(outs, 64);
        // The left channel carries the velocity divided by the root of 2, so this product gives
        // the velocity back: about 0.212 becomes 0.3.
        return left.back() * std::sqrt(2.0f);
    };

    // The middle of 0.2 and 0.4 is the 0.3 expected below.
    Layers(0).SetVelocityRange(1, {0.2f, 0.4f});
    EXPECT_NEAR(heardFrom(1), 0.3f, 1e-4f);
    // In this mode the four layers share the velocities in equal bands with layer 0 on top: 0.75
    // to 1 has its middle at 7/8, and layer 3 with 0 to 0.25 at 1/8.
    Layers(0).SetLayerMode(shared::lmVelocity);
    EXPECT_NEAR(heardFrom(0), 7.0f / 8, 1e-4f);
    EXPECT_NEAR(heardFrom(3), 1.0f / 8, 1e-4f);
}

TEST_F(LayerRow, HoveringNamesTheSampleUntilShortlyAfterTheMouseHasLeft)
{
    LoadLayers(0, 3);
    MoveTo(Button(1));
    Advance(1000ms);
    SaveScreenshot("layers");
    EXPECT_TRUE(Window->FloatingInfo().Visible());
    EXPECT_EQ(Window->FloatingInfo().Info(), "b.wav");
    EXPECT_EQ(StatusText(), "b.wav");

    // The info outlives the hover by more than 300 ms and less than 600 ms.
    MoveTo(Window->SidePanel());
    Advance(300ms);
    EXPECT_TRUE(Window->FloatingInfo().Visible());
    Advance(300ms);
    EXPECT_FALSE(Window->FloatingInfo().Visible());
}

TEST_F(LayerRow, AClickOnThePadOrALayerNamesTheCurrentLayersFileCutFromItsLeftWhereTheLineIsShort)
{
    const std::string folder = "Drum Kits/Starter Kit Samples/";
    const std::string longName = "A hit whose name is longer than the line at the bottom of the editor, take 12.wav";
    Effect.LoadSample(0, WriteSample(folder + "Kick.wav"));
    Effect.LoadSample(0, WriteSample(folder + longName));
    Tick();
    const auto& line = Find<controls::TVstLabel>("InfoText");
    const auto expectCutName = [&] {
        EXPECT_THAT(StatusText(), AllOf(StartsWith("\u2026"), EndsWith(" editor, take 12.wav")));
        // The ellipsis takes three bytes in UTF-8, so the text from byte 3 on must be an unbroken
        // tail of the file name.
        EXPECT_TRUE(longName.ends_with(StatusText().substr(3))) << StatusText();
        EXPECT_LE(platform::MeasureText(line.Font(), StatusText()), line.Width());
    };

    Click(Button(0));
    EXPECT_EQ(StatusText(), "Kick.wav");
    Click(PadControl(0));
    EXPECT_EQ(StatusText(), "Kick.wav");
    Click(Button(1));
    expectCutName();
    SaveScreenshot("layer with a long name");
    MoveTo(Window->SidePanel());
    Click(PadControl(0));
    expectCutName();
}

TEST_F(LayerRow, DraggingAButtonOntoAnotherMovesTheLayerWithItsRange)
{
    LoadLayers(0, 3);
    Layers(0).SetVelocityRange(0, {0.25f, 0.5f});

    Press(Button(0));
    MoveTo(Button(1));
    EXPECT_TRUE(Window->DisplayArea().IsLcdPanelVisible(lcdSwapInfo));
    // Back over its own button the drag has no target, so the panel goes and the release moves
    // nothing.
    MoveTo(Button(0));
    EXPECT_FALSE(Window->DisplayArea().IsLcdPanelVisible(lcdSwapInfo));
    Release();
    EXPECT_EQ(LayerLetters(0), "abc");

    // This is a move and not a swap: "a" lands at index 2 while "b" and "c" shift down by one.
    Drag(Button(0), Button(2));
    EXPECT_EQ(LayerLetters(0), "bca");
    EXPECT_EQ(Layers(0).LayerIndex(), 2);
    EXPECT_EQ(Layers(0).VelocityRange(2).Min, 0.25f);
    EXPECT_FALSE(Window->DisplayArea().IsLcdPanelVisible(lcdSwapInfo));
}

TEST_F(LayerRow, SelectedLayersMoveOrCopyToAPadAndStayWhenItIsFull)
{
    LoadLayers(0, 4);
    LoadLayers(2, 7);
    ShiftClick(2);
    Drag(Button(0), PadControl(1), {.Ctrl = true});
    EXPECT_EQ(LayerLetters(0) + " " + LayerLetters(1), "abcd ca");

    // Pad 2 has room for one more layer. "c" takes it, and "a" stays on pad 0 because it no longer
    // fits.
    Drag(Button(0), PadControl(2));
    EXPECT_EQ(LayerLetters(0) + " " + LayerLetters(2), "abd abcdefgc");
}

TEST_F(LayerRow, DroppedFilesReplaceLayersFromTheButtonOn)
{
    LoadLayers(0, 3);
    DropFiles(Button(0), {WriteSample("x.wav")});
    EXPECT_EQ(Window->FloatingInfo().Info(), "Sample Replaced");

    // "y" replaces "c" at index 2, and "z" finds no layer at index 3 and is added.
    DropFiles(Button(2), {WriteSample("y.wav"), WriteSample("z.wav")});
    EXPECT_EQ(Window->FloatingInfo().Info(), "Samples Replaced");
    EXPECT_EQ(LayerLetters(0), "xbyz");
    EXPECT_EQ(Lamps(), "..x.");

    Effect.LoadSample(1, WriteSample("old.wav"));
    Effect.TogglePadMultiSelect(1);
    // With two pads selected, the files go one to a pad and replace its first layer, whichever
    // button they fall on: "p" to pad 0, "q" to pad 1, and "r" is left over.
    DropFiles(Button(3), {WriteSample("p.wav"), WriteSample("q.wav"), WriteSample("r.wav")});
    EXPECT_EQ(LayerLetters(0) + " " + LayerLetters(1), "pbyz q");
}

TEST_F(LayerRow, CtrlAltDragsOutTheFilesAndWritesThoseThatAreGone)
{
    LoadLayers(0, 3);
    platform::RemoveFile(Globals.Folder / "Layers/c.wav");
    // The name brings a folder part and another extension; the file written must still lie in Temp
    // and end in "c.wav".
    Layers(0).SetSampleName(2, "../c.aif");
    const auto sample = Layers(0).GetSampleClass(0);
    ShiftClick(2);

    Click(Button(0), {.Ctrl = true, .Alt = true});
    ASSERT_THAT(Desktop.DraggedFiles, ElementsAre(Globals.Folder / "Layers/a.wav", EndsWith("c.wav")));
    EXPECT_EQ(platform::ExtractFileDir(Desktop.DraggedFiles[1]), Globals.Folder / "Temp");
    EXPECT_TRUE(platform::FileExists(Desktop.DraggedFiles[1]));
    EXPECT_EQ(Layers(0).GetSampleClass(0), sample) << "files let go in place replace nothing";
}

TEST_F(LayerRow, ANoteUnderTheOpenMenuDoesNotTurnItsCommandOnAnotherPad)
{
    Options().AutoSelectPad = true;
    LoadLayers(4, 2);
    LoadLayers(0, 2);
    RightClick(Button(1));
    // Note 40 belongs to pad 4. Were the note to select that pad, the command would delete there
    // and leave "ab|a".
    Effect.Trigger(0, 40, 100);
    ChooseMenuItem({"Delete Layer"});
    Advance();
    EXPECT_EQ(LayerLetters(0) + "|" + LayerLetters(4), "a|ab");
    EXPECT_FALSE(Effect.IgnoreAutoSelect());
}

TEST_F(LayerRow, OpensItsMenusAndTheVelocityRanges)
{
    LoadLayers(0, 2);
    RightClick(Button(1));
    EXPECT_EQ(Layers(0).LayerIndex(), 1);
    ChooseMenuItem({"Reverse"});
    Advance();
    EXPECT_TRUE(Layers(0).GetLayerPar(1)->IsSampleReversed);

    Click("ModeSelectButton");
    CloseMenu();

    const TControl& freeArea = Find("WorkAround");
    ClickAt(freeArea, {150, 10}, platform::mbRight);
    EXPECT_THAT(MenuCaptions(), ElementsAre("Paste Layer"));
    CloseMenu();
    DoubleClick(freeArea, {150, 10});
    EXPECT_TRUE(Window->DisplayArea().IsLcdPanelVisible(lcdVelocityEdit));
}

} // namespace
} // namespace kestu::editor
