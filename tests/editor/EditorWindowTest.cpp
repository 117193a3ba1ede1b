/*
 * Checks the window as a whole: idle refreshes, the status line, error messages, closing, and
 * opening without a data folder. Faults are provoked in the engine or in a handler, then time is
 * advanced so that the window can notice them. The status line is read through its label, and
 * errors through the in-window message that TakeMessage closes again.
 */
#include "editor/EditorFixture.h"

#include "controls/VstLabel.h"
#include "editor/status/StatusLine.h"
#include "forms/Memo.h"
#include "platform/system/Files.h"

namespace kestu::editor {

using namespace std::chrono_literals;

namespace {

using testing::HasSubstr;

class EditorWindow : public TEditorFixture {
protected:
    /// Gives pad 0 a layer whose file is gone.
    void LoadOrphanedSample()
    {
        // The file has to exist while it is loaded. It is removed afterwards, and the engine is
        // told to look at its samples again.
        const std::string file = WriteSample("Gone.wav");
        Effect.LoadSample(0, file);
        platform::RemoveFile(file);
        Effect.SamplesChanged();
    }
};

TEST_F(EditorWindow, ARefreshWithNothingChangedRepaintsNoPixel)
{
    LoadLayers(0, 3);
    // Lets the repaints caused by loading settle, so that what is recorded in the second interval
    // comes from idle refreshes alone.
    Advance(1000ms);
    WindowOf(*Window).Blits.clear();
    Advance(1000ms);
    EXPECT_THAT(WindowOf(*Window).Blits, testing::IsEmpty());
    EXPECT_THAT(Host.TakeCalls(), testing::IsEmpty());
}

TEST_F(EditorWindow, TheStatusLinePutsProgressBeforeAWarningAndThatBeforeAHint)
{
    // The hint stays stored beneath the other texts and comes back once neither progress nor a
    // warning covers it.
    Window->StatusLine().SetMouseOverInfo("A hint");
    EXPECT_EQ(StatusText(), "A hint");

    Options().EmbedSamples = shared::esNever;
    LoadOrphanedSample();
    {
        const instrument::TExtraInfo::TBusyScope busy(Effect.ExtraInfo(), "Saving");
        // One plus sign stands for each full five percent, so 57 gives eleven.
        Effect.ExtraInfo().SetProgress(57);
        Tick();
        EXPECT_EQ(StatusText(), "Saving +++++++++++");
    }
    // The busy scope ended with the block above, which uncovers the warning.
    Tick();
    EXPECT_EQ(StatusText(), "Orphaned samples: Sample data will be lost when project is closed.");
    SaveScreenshot("Warning");

    // Embedding the samples removes the danger of loss, and the warning with it.
    Options().EmbedSamples = shared::esAlways;
    Tick();
    EXPECT_EQ(StatusText(), "A hint");
}

TEST_F(EditorWindow, SamplesThatWillBeEmbeddedShowASmallButtonThatExplainsItself)
{
    LoadOrphanedSample();
    Tick();
    const auto& line = Find<controls::TVstLabel>("InfoText");
    const platform::TColor skinColor = line.Font().Color;
    // The button pushes the text from 15 to 49; deleting the sample has to undo that as well.
    EXPECT_EQ(line.Left(), 49);

    MoveTo(Find("OrphanedSamplesButton"));
    EXPECT_EQ(StatusText(), "Orphaned Samples: Sample data will be saved into project file.");
    // The explanation has a colour of its own, and the skin's colour must return when the mouse
    // leaves the button.
    EXPECT_NE(line.Font().Color, skinColor);
    MoveTo(line);
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(line.Font().Color, skinColor);

    Effect.DeleteSample(0, 0);
    Tick();
    EXPECT_EQ(TryFind(*Window, "OrphanedSamplesButton"), nullptr);
    EXPECT_EQ(line.Left(), 15);
}

TEST_F(EditorWindow, ErrorsOfTheEngineAndOfHandlersAreShownOnce)
{
    Effect.LoadSample(0, Globals.Folder.Write("Broken.wav", "no sound"));
    Advance(300ms);
    EXPECT_THAT(TakeMessage(), testing::AllOf(testing::StartsWith("Error loading sample. ("), HasSubstr("Broken.wav")));
    // A second look finds nothing, so the engine's error was consumed when it was shown.
    EXPECT_EQ(TakeMessage(), "");

    // An exception from a handler must end up as a message in the window and not escape into the
    // host.
    Window->MainPage().OnClick = [] { throw std::runtime_error("It went wrong."); };
    ClickAt(Window->MainPage(), {2, 2});
    EXPECT_EQ(TakeMessage(), "It went wrong.");
}

TEST_F(EditorWindow, ClosingEndsAllLearning)
{
    Effect.MidiManager().SetMidiLearnOn(true);
    Effect.LearnAllTriggerNotes();
    // Learning is a state of the engine, which goes on without the window. Left on, it would keep
    // waiting with no notice to end it.
    Window->Close();
    EXPECT_FALSE(Effect.MidiManager().MidiLearnOn());
    EXPECT_FALSE(Effect.IsTriggerLearnActive());
}

TEST_F(EditorWindow, WithoutADataFolderItShowsOnlyANotice)
{
    // Removal works just for an empty folder; if it fails, the rest of the test would prove
    // nothing, so the test stops here.
    ASSERT_TRUE(platform::RemoveEmptyFolder(Globals.DataDir));
    Reopen();
    Tick();
    EXPECT_THAT(Find<forms::TMemo>().Text(), HasSubstr("Support: "));
    EXPECT_EQ(TryFind(*Window, "MainPage"), nullptr);
    EXPECT_EQ(TryFind(*Window, "BrowserPanel"), nullptr);
    SaveScreenshot("NoDataFolder");
}

} // namespace
} // namespace kestu::editor
