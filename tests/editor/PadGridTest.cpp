/*
 * Exercises the grid of pads with simulated presses, drags and dropped files, and checks the
 * engine behind it. Mouse input reaches a pad control, which changes the selection, plays notes or
 * moves layers in the engine; the tests read the result from there or, mostly after a tick, from
 * the control. Pads count from 0, and by default pad 0 plays note 36, pad 1 note 37 and so on.
 * Many tests run in steps where the selection left by one decides what the next does.
 */
#include "controls/VstKestuPad.h"
#include "editor/EditorFixture.h"
#include "editor/commands/PadCommands.h"
#include "editor/display/DisplayArea.h"
#include "platform/system/Files.h"
#include "shared/TemporaryFiles.h"

namespace kestu::editor {
namespace {

using namespace testing;
using controls::TVstKestuPad;

class PadGrid : public TEditorFixture {
protected:
    // The place is the position in the grid, which equals the number of the pad only while the
    // grid is not inverted.
    TVstKestuPad& Pad(int place) { return Find<TVstKestuPad>("Pad" + std::to_string(place)); }

    std::vector<std::string> WriteSamples(std::string_view letters)
    {
        std::vector<std::string> files;
        for (const char letter : letters)
            files.push_back(WriteSample(std::string("Dropped/") + letter + ".wav"));
        return files;
    }

    /// The three bytes of each note that waits to go to the host.
    std::vector<int> SentNotes()
    {
        instrument::TAbVstMidiData events;
        Effect.TakeRealTimeMidiOutput(events);
        std::vector<int> bytes;
        // The last byte of the event's data is left out, as a note message has three bytes.
        for (const platform::VstMidiEvent& event : events.Events())
            bytes.insert(bytes.end(), event.MidiData.begin(), event.MidiData.end() - 1);
        return bytes;
    }
};

TEST_F(PadGrid, TheHeightOfAPressIsItsVelocity)
{
    Options().SendMidiFromMouseInput = true;
    // floor(127 * ((1 - y / 45) * 1.4 - 0.2))
    for (const auto& [y, velocity] : {std::pair{0, 127}, {6, 127}, {15, 93}, {30, 33}, {39, 0}, {44, 0}}) {
        // Height 15 gives 127 * 0.733 = 93.1, so 93. Height 6 would give 128.7 and is held at 127,
        // and height 39 falls below zero and is held at 0. Exactly six bytes each time also means
        // that no note is left over from the press before.
        ClickAt(Pad(5), {30, y});
        EXPECT_THAT(SentNotes(), ElementsAre(0x90, 41, velocity, 0x80, 41, 0)) << y;
    }
    EXPECT_EQ(Effect.PadSelected(), 5);
    EXPECT_EQ(Window->EditContext, ecPads);
}

TEST_F(PadGrid, LettingGoSilencesOnlyALongSampleAndNotWithShift)
{
    // The limit between short and long lies somewhere between these two lengths.
    Effect.LoadSample(0, WriteSample("Long.wav", 23000));
    Effect.LoadSample(1, WriteSample("Short.wav", 22000));
    const auto soundsAfter = [&](int pad, TShiftState keys) {
        Effect.MutablePads()[pad].Kill();
        Effect.SelectPad(pad);
        Click(Pad(pad), keys);
        // The block lets the engine act on the release before the pad is asked whether it still
        // sounds.
        Effect.ProcessAudioBlock({}, 1024);
        return Effect.Pads()[pad].Active();
    };
    EXPECT_FALSE(soundsAfter(0, {}));
    EXPECT_TRUE(soundsAfter(0, {.Shift = true}));
    EXPECT_TRUE(soundsAfter(1, {}));
    Options().MuteDrumPadOnMouseUp = false;
    EXPECT_TRUE(soundsAfter(0, {}));
}

TEST_F(PadGrid, ShowsTheEnginesPadsAndFlashesOnceForAHit)
{
    const char* names[] = {"Kick", "Snare", "Closed Hat", "A name of 16 chr", "Low Tom"};
    for (int i = 0; i < 5; ++i)
        Effect.RenamePad(i, names[i]);
    LoadLayers(0, 5);
    Effect.MutablePads()[1].SetIsSolo(true);
    Effect.MutablePads()[2].SetChokeGroup(3);
    Effect.MutablePads()[2].SetIsLocked(true);
    Effect.TogglePadMultiSelect(4);
    Effect.Trigger(0, 37, 100);
    Tick();
    SaveScreenshot("pads");

    EXPECT_EQ(Pad(1).Caption(), "Snare");
    EXPECT_TRUE(Pad(1).Solo() && Pad(1).Triggered() && !Pad(1).Mute());
    // Pad 2 was never muted itself; it shows as muted because pad 1 is solo. Its choke group 3
    // appears both as what it cuts and as what cuts it.
    EXPECT_TRUE(Pad(2).Mute() && Pad(2).IsLocked() && Pad(2).Cut() == 3 && Pad(2).CutBy() == 3);
    EXPECT_THAT((std::array{Pad(0).PadState(), Pad(4).PadState(), Pad(5).PadState()}),
                ElementsAre(controls::psSelected, controls::psMultiSelected, controls::psNotSelected));

    Effect.SetPadDisplayMode(instrument::pdNote);
    // The region holds the channel, the lowest and highest note and the root. Notes 60 to 63 read
    // "C3..D#3".
    Effect.MutablePads()[1].SetRegion({0, 60, 63, 61});
    Tick();
    // No new hit came since the last tick, so the flash is over.
    EXPECT_FALSE(Pad(1).Triggered());
    EXPECT_EQ(Pad(0).Caption(), "C1");
    EXPECT_EQ(Pad(1).Caption(), "C3..D#3");
}

TEST_F(PadGrid, TheStatusLineDescribesThePadUnderTheMouse)
{
    // Channel and pad link count from 0 here but from 1 in the text: channel 9 reads "Ch = 10",
    // and link 3 reads "PAD LINK: 4".
    Effect.MutablePads()[1].SetRegion({9, 60, 63, 61});
    Effect.MutablePads()[1].SetVoiceMode(shared::vmMono);
    Effect.MutablePads()[1].SetPlayMode(shared::pmNoteOn);
    Effect.MutablePads()[1].SetPadLink(3);
    MoveTo(Pad(0));
    EXPECT_EQ(StatusText(), "Pad 1   [Trigger = C1]   [POLY]   [ONE SHOT]");
    MoveTo(Pad(1));
    EXPECT_EQ(StatusText(), "Pad 2   [Ch = 10]   [C3..D#3 Root:C#3]   [MONO]   [NOTE ON]   [PAD LINK: 4]");
}

TEST_F(PadGrid, TheInvertedGridStartsAtTheBottom)
{
    Options().InvertDrumPads = true;
    // Setting the option alone is followed by this call so that the open editor takes it up.
    Options().NotifyOptionsChanged();
    // Rows of four change places while columns stay: place 6 is row 1, column 2, and shows row 2,
    // column 2, which is pad 10.
    for (const auto& [place, pad] : {std::pair{0, 12}, {6, 10}, {12, 0}}) {
        Click(Pad(place));
        Tick();
        EXPECT_EQ(Effect.PadSelected(), pad);
        EXPECT_EQ(Pad(place).PadState(), controls::psSelected);
    }
}

TEST_F(PadGrid, SelectsByShiftClicksAndDrags)
{
    const TShiftState shift{.Shift = true};
    Drag(Pad(4), Pad(7));
    EXPECT_THAT(SelectedPads(Effect), ElementsAre(4, 5, 6, 7));
    EXPECT_EQ(Effect.PadSelected(), 7);

    Click(Pad(9), shift);
    // A shifted click toggles: 9 was added, while 4 was selected and is taken out.
    Click(Pad(4), shift);
    EXPECT_THAT(SelectedPads(Effect), ElementsAre(5, 6, 7, 9));
    // The shifted drag takes out 5 and 6, but 7, where it ends, stays selected.
    Drag(Pad(5), Pad(7), shift);
    EXPECT_THAT(SelectedPads(Effect), ElementsAre(7, 9));
    EXPECT_TRUE(Effect.Pads()[7].IsMultiSelected());

    Click(Pad(9));
    EXPECT_THAT(SelectedPads(Effect), ElementsAre(7, 9)) << "a first click inside the selection keeps it";
    Click(Pad(9));
    EXPECT_THAT(SelectedPads(Effect), ElementsAre(9));

    // A drag from the selected pad that ends on a pad keeps the selection; one that ends elsewhere does not.
    for (const bool endsOnAPad : {true, false}) {
        Effect.ResetPadSelections();
        Click(Pad(7), shift);
        ASSERT_THAT(SelectedPads(Effect), ElementsAre(7, 9));
        Press(Pad(9), {10, 22});
        // The mouse travels 50 pixels within the same pad, so this is a drag that ends on the pad
        // where it began.
        MoveTo(Pad(9), {60, 22});
        if (!endsOnAPad)
            MoveTo(Find("MuteButton"));
        Release();
        const std::vector<int> expected = endsOnAPad ? std::vector{7, 9} : std::vector{9};
        EXPECT_EQ(SelectedPads(Effect), expected) << endsOnAPad;
    }
}

TEST_F(PadGrid, CtrlDragsCopyAndAltDragsSwap)
{
    LoadLayers(0, 2);
    LoadLayers(1, 3);
    Effect.LoadSample(2, WriteSample("x.wav"));

    // The copy panel shows at the press, before the mouse has moved.
    Press(Pad(0), Middle(Pad(0)), platform::mbLeft, {.Ctrl = true});
    EXPECT_TRUE(Window->DisplayArea().IsLcdPanelVisible(lcdCopyInfo));
    MoveTo(Pad(1));
    Release();
    EXPECT_FALSE(Window->DisplayArea().IsLcdPanelVisible(lcdCopyInfo));
    // The copy replaces the whole pad: "c" is gone from pad 1 and not kept behind the two new
    // layers.
    EXPECT_EQ(LayerLetters(0) + " " + LayerLetters(1), "ab ab");

    Drag(Pad(1), Pad(2), {.Alt = true});
    EXPECT_EQ(LayerLetters(1) + " " + LayerLetters(2), "x ab");
    EXPECT_THAT(SelectedPads(Effect), ElementsAre(2));

    Press(Pad(1), Middle(Pad(1)), platform::mbLeft, {.Alt = true});
    MoveTo(Pad(0));
    // Escape drops the swap, so the release over pad 0 must change nothing.
    Key(platform::vkEscape);
    Release();
    EXPECT_EQ(LayerLetters(1), "x");
}

TEST_F(PadGrid, ARightClickSelectsThePadAndOpensItsMenu)
{
    RightClick(Pad(6));
    EXPECT_EQ(Effect.PadSelected(), 6);
    EXPECT_THAT(MenuCaptions(), Contains("Pad Lock"));
}

TEST_F(PadGrid, ClosingTheEditorInMidPressEndsTheNote)
{
    Options().SendMidiFromMouseInput = true;
    Press(Pad(0), {30, 0});
    // The mouse button is still down, so the closing editor has to send the note-off itself; the
    // effect outlives it and holds both notes.
    Window.reset();
    EXPECT_THAT(SentNotes(), ElementsAre(0x90, 36, 127, 0x80, 36, 0));
}

TEST_F(PadGrid, CtrlAltDragsOutARenderOfTheSelectedPadUnderAPlainName)
{
    const TShiftState keys{.Ctrl = true, .Alt = true};
    // The selected pad 0 is still empty, so there is nothing to render.
    Click(Pad(3), keys);
    EXPECT_EQ(TakeMessage(), "Could not render sample. " + Globals.Folder / "Temp/Rendered.wav");

    LoadLayers(0, 2);
    Effect.RenamePad(0, "Kick");
    // The click falls on pad 3, but the name shows that the selected pad 0 is rendered. The second
    // file takes a number because the first still exists.
    for (const char* name : {"Temp/Kick Rendered.wav", "Temp/Kick Rendered 01.wav"}) {
        Click(Pad(3), keys);
        EXPECT_THAT(Desktop.DraggedFiles, ElementsAre(Globals.Folder / name));
    }
    EXPECT_EQ(LayerLetters(0) + LayerLetters(3), "ab") << "a render let go in place is not loaded";

    // The separators and dots in the name must not lead the file out of the Temp folder.
    Effect.RenamePad(0, "../Up\\..\\Out");
    Drag(Pad(0), Pad(5), keys);
    const std::string file = Desktop.DraggedFiles.at(0);
    EXPECT_EQ(platform::ExtractFileDir(file), Globals.Folder / "Temp");
    EXPECT_EQ(Layers(5).SampleCount(), 1);

    shared::DeleteTemporaryFiles();
    EXPECT_THAT(platform::ListFolder(Globals.Folder / "Temp"), IsEmpty());
}

TEST_F(PadGrid, ARenderDroppedInTheEditorStaysInTheProjectWhenItsTemporaryFileIsGone)
{
    LoadLayers(1, 1);
    LoadLayers(0, 1);
    Drag(Pad(0), Find("WaveDisplay"), {.Ctrl = true, .Alt = true});
    Drag(Pad(0), Pad(5), {.Ctrl = true, .Alt = true});
    // The project is taken while the temporary files still exist; the samples on pads 0 and 5 must
    // load from it without them.
    const platform::TBytes project = Effect.GetChunk();
    shared::DeleteTemporaryFiles();

    instrument::TMasterEffect reopened;
    ASSERT_TRUE(reopened.SetChunk(project));
    for (const int pad : {0, 5})
        EXPECT_TRUE(reopened.Pads()[pad].LayerManager().GetSampleClass(0)->IsValid()) << pad;
    // A sample that came from an ordinary file keeps pointing to that file.
    EXPECT_EQ(reopened.Pads()[1].LayerManager().GetSampleClass(0)->Filename(), Globals.Folder / "Layers/a.wav");
}

TEST_F(PadGrid, OneDroppedFileIsASampleACellOrAKit)
{
    DropFiles(Pad(2), WriteSamples("a"));
    EXPECT_EQ(LayerLetters(2), "a");
    EXPECT_EQ(Effect.PadSelected(), 2);

    const std::string cell = Globals.Folder / "Cell.cel";
    const std::string kit = Globals.Folder / "Kit.dkt";
    Effect.ExportCell(cell, 2);
    Effect.SaveDrumKitSimple(kit);
    DropFiles(Pad(7), {cell});
    EXPECT_EQ(LayerLetters(7), "a");
    EXPECT_EQ(Effect.PadSelected(), 7);

    DropFiles(Pad(0), {kit});
    // The kit was saved before the cell reached pad 7, so loading it empties that pad again.
    EXPECT_EQ(LayerLetters(2) + "," + LayerLetters(7), "a,");

    // An unknown type, or a drop beside the pads, is ignored without a message; a sound file that
    // cannot be read does report one.
    DropFiles(Pad(0), {Globals.Folder.Write("Notes.doc")});
    DropFiles(Window->SidePanel(), WriteSamples("b"));
    EXPECT_EQ(TakeMessage(), "");
    DropFiles(Pad(0), {Globals.Folder.Write("Broken.wav", "no sound")});
    EXPECT_THAT(TakeMessage(), StartsWith("Kestu can not load this sample. "));
    EXPECT_EQ(LayerLetters(0), "");
}

TEST_F(PadGrid, SeveralDroppedFilesBecomeLayersOrGoToTheSelectedPads)
{
    std::vector<std::string> files = WriteSamples("abcdefghij");
    files[1] = Globals.Folder.Write("Broken.wav", "no sound");
    Layers(5).SetLayerMode(shared::lmSingle);
    DropFiles(Pad(5), files);
    // The broken "b" is skipped and takes no layer. Nine files remain, eight fit, and "j" is left
    // out.
    EXPECT_EQ(LayerLetters(5), "acdefghi");
    EXPECT_EQ(Layers(5).LayerMode(), shared::lmVelocity);

    Drag(Pad(11), Pad(8));
    files[2] = Globals.Folder / "Cell.cel";
    Effect.ExportCell(files[2], 5);
    DropFiles(Pad(10), files);
    // With four pads selected, each gets one file in order, wherever the drop fell. The broken
    // file still uses up its turn, so pad 9 stays empty, and pad 10 gets the cell with all its
    // layers.
    EXPECT_THAT((std::array{LayerLetters(8), LayerLetters(9), LayerLetters(10), LayerLetters(11)}),
                ElementsAre("a", "", "acdefghi", "d"));
    EXPECT_THAT(SelectedPads(Effect), SizeIs(4));
}

} // namespace
} // namespace kestu::editor
