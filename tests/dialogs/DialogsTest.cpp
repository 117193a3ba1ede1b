/*
 * Runs the dialogs on a simulated desktop whose clock moves when a test advances it. A modal
 * dialog blocks the call that opens it, so its answers are queued beforehand with WhenModal or
 * AnswerModal and are used up in that order. Other tests look at the painted pixels, at the
 * recorded blits or at which windows remain visible. The second fixture adds a file finder with a
 * prompt, and a temporary folder in which the wanted file has moved.
 */
#include "dialogs/FloatingInfo.h"
#include "dialogs/MemoDialog.h"
#include "dialogs/MissingFilePrompt.h"
#include "dialogs/ProgressDialog.h"
#include "dialogs/SelectGuruEngineDialog.h"
#include "forms/FormFixture.h"
#include "forms/Theme.h"
#include "support/TempFolder.h"

namespace kestu::dialogs {

using namespace std::chrono_literals;

namespace {

using namespace forms;
using namespace platform;
using namespace testing;

using Dialogs = test::TFormFixture;

TEST_F(Dialogs, TheFloatingInfoCentresItsTextUnlessItIsTooWide)
{
    TFloatingInfo info(form);
    info.SetBounds(300, 200, 40, 16);
    info.SetInfo("50");
    info.SetVisible(true);
    const auto ink = [&] {
        // Leaves out the one pixel border, which would otherwise count as ink, and adds it back to
        // the bounds.
        TBitmap inside(38, 14);
        inside.Copy(driver.Desktop.TopWindow()->Pixels(), {1, 1, 39, 15}, {});
        return test::InkBounds(inside, ColorToPixel(Theme::Field)).Moved(1, 1);
    };

    EXPECT_EQ(driver.Desktop.TopWindow()->Bounds(), TRect::FromSize(300, 200, 40, 16));
    EXPECT_NEAR(ink().Center().X, 20, 1);
    driver.SaveScreenshot("floating-info");
    info.SetInfo("Acoustic Snare.wav");
    // Text that does not fit starts at the left edge, so its beginning stays readable.
    EXPECT_NEAR(ink().Left, 2, 1);
}

TEST_F(Dialogs, TheFloatingInfoHidesOnTimeHoweverOftenItIsAsked)
{
    TFloatingInfo info(form);
    info.SetVisible(true);
    info.HideWidthDelay(400ms);
    // Showing it again cancels the pending hide; otherwise it would be gone after the 1000 ms.
    info.SetVisible(true);
    driver.Advance(1000ms);
    for (int poll = 0; poll < 4; ++poll) {
        EXPECT_TRUE(info.Visible());
        // Repeating the request must not restart the delay: four steps of 100 ms use up the first
        // 400 ms. If each call began anew, the info would still be visible after the loop.
        info.HideWidthDelay(400ms);
        driver.Advance(100ms);
    }
    EXPECT_FALSE(info.Visible());

    form.Close();
    info.SetVisible(true);
    EXPECT_THAT(driver.Desktop.VisibleWindows(), IsEmpty());
}

TEST_F(Dialogs, ProgressIsPaintedAtOnceAndHiddenLate)
{
    TProgressDialog progress(form);
    const TControl& box = progress.Form();
    progress.SetShowButton(false);
    progress.SetDialogText("Loading drum kit...");
    progress.Hide(250ms);
    progress.Show();
    EXPECT_EQ(box.BoundsRect(), TRect::FromSize(29, 70, 341, 89));

    // Cleared so that the blit found below can come from Update alone. The test does not advance
    // the clock in between, so Update itself has to paint.
    driver.WindowOf(form).Blits.clear();
    EXPECT_FALSE(progress.Update("Pad 9", 57));
    EXPECT_THAT(driver.WindowOf(form).Blits, ElementsAre(box.BoundsRect()));
    driver.SaveScreenshot("progress");

    progress.Hide(250ms);
    driver.Advance(249ms);
    // One millisecond before the hide is due, Show cancels it. The box was never hidden, so the
    // bar keeps its 57.
    progress.Show();
    driver.Advance(1000ms);
    EXPECT_TRUE(box.Visible());
    EXPECT_EQ(progress.Form().ProgressBar.Position(), 57);
    progress.Hide(250ms);
    driver.Advance(250ms);
    EXPECT_FALSE(box.Visible());
}

TEST_F(Dialogs, TheProgressButtonIsPolledUntilTheNextShow)
{
    TProgressDialog progress(form);
    progress.SetButtonText("Stop");
    progress.Show();
    // With its button the box is 39 pixels higher than the 89 it has without.
    EXPECT_EQ(progress.Form().Height(), 128);
    driver.Click("Stop");
    EXPECT_TRUE(progress.Update("", 10));

    // This time the hide takes effect before the next Show, which therefore starts afresh, with
    // the click forgotten and the bar at 0.
    progress.Hide(1ms);
    driver.Advance();
    progress.Show();
    EXPECT_FALSE(progress.ButtonClicked());
    EXPECT_EQ(progress.Form().ProgressBar.Position(), 0);
}

TEST_F(Dialogs, TheMemoKeepsItsButtonInTheCorner)
{
    driver.WhenModal([&](TForm& dialog) {
        EXPECT_EQ(dialog.Caption(), "Plugin Context");
        EXPECT_EQ(driver.Find<TMemo>().Text(), "Host: none\nOutputs: 2");
        EXPECT_EQ(driver.Find("Ok").BoundsRect(), TRect::FromSize(443, 324, 101, 29));
        driver.SaveScreenshot("memo");
        // The button keeps 3 pixels to the right edge and 4 to the bottom: 647 - 3 - 101 = 543 and
        // 457 - 4 - 29 = 424. The memo takes up the rest, ending 5 pixels above the button.
        driver.WindowOf(dialog).Resize(647, 457);
        EXPECT_EQ(driver.Find("Ok").BoundsRect(), TRect::FromSize(543, 424, 101, 29));
        EXPECT_EQ(driver.Find<TMemo>().BoundsRect(), (TRect{3, 3, 644, 419}));
        driver.Click("Ok");
        // Still inside the modal call, so this shows that the click closes the dialog at once. The
        // entry also proves that the handler ran at all.
        log.emplace_back(dialog.IsOpen() ? "open" : "closed");
    });

    form.RunHandler([] { ShowMemoDialog("Plugin Context", {"Host: none", "Outputs: 2"}); });

    EXPECT_THAT(log, ElementsAre("closed"));
}

TEST_F(Dialogs, TheEngineChoiceAnswersTheCheckedEngineOrNothing)
{
    const std::array counts{16, 0, 0, 0, 42, 0, 0, 3};
    driver.WhenModal([&](TForm&) {
        // Labels count from 1 and answers from 0, so "Engine 5" answers 4.
        driver.Click("Engine 5: 42 samples.");
        driver.SaveScreenshot("select-engine");
        driver.Click("OK");
    });
    form.RunHandler([&] { EXPECT_EQ(ChooseGuruEngine(counts), 4); });
    driver.AnswerModal("OK");
    // Confirming without a choice gives the first engine, while Cancel gives no value, so a caller
    // can tell 0 from nothing.
    EXPECT_EQ(ChooseGuruEngine(counts), 0);
    driver.AnswerModal("Cancel");
    EXPECT_EQ(ChooseGuruEngine(counts), std::nullopt);
}

class MissingFiles : public test::TFormFixture {
protected:
    MissingFiles()
    {
        finder.SetPrompt(prompt);
        finder.InvalidateSearchParameters();
        // Pad and layer count from 0 here; the dialog shows them as Pad 5, Layer 2.
        finder.SetCurrentPad(4);
        finder.SetCurrentLayer(1);
    }
    ~MissingFiles() override { finder.InvalidateSearchParameters(); }

    /// Where the finder finds the file; empty when it does not.
    std::string Seek()
    {
        // No file is ever written here, so the finder has to ask. When it succeeds it replaces the
        // path with the place it found.
        std::string path = folder / "old/kick.wav";
        bool isFound = false;
        form.RunHandler([&] { isFound = finder.FileFound(path); });
        return isFound ? path : "";
    }

    // Declared before moved, whose initialiser writes the file into this folder.
    test::TTempFolder folder;
    const std::string moved = folder.Write("new/drums/kick.wav");
    std::shared_ptr<TMissingFilePrompt> prompt = std::make_shared<TMissingFilePrompt>();
    shared::TFileFinder finder;
};

TEST_F(MissingFiles, TheUserMayOpenAnotherFileOrSearchAFolder)
{
    driver.WhenModal([&](TForm& dialog) {
        EXPECT_EQ(dialog.Caption(), "File Not Found - Pad 5, Layer 2");
        EXPECT_EQ(driver.WindowOf(dialog).Bounds().Center(), driver.Desktop.Screen.Center());
        driver.SaveScreenshot("file-not-found");
        driver.Find(folder / "old/kick.wav");
        driver.Click("Open");
    });
    driver.AnswerModalWithText(moved);
    EXPECT_EQ(Seek(), moved);

    // Drops what the first search left behind, so that the same file is asked about again.
    finder.InvalidateSearchParameters();
    driver.AnswerModal("Search");
    // The folder given is the parent of "drums", so the search has to go into subfolders.
    driver.AnswerModalWithText(folder / "new");
    EXPECT_EQ(Seek(), moved);
    EXPECT_THAT(driver.Desktop.VisibleWindows(), SizeIs(1));
}

TEST_F(MissingFiles, OnlyIgnoreAllEndsTheQuestions)
{
    driver.AnswerModal("Ignore");
    // Closing the window counts as a single Ignore: the next missing file is asked about again.
    driver.WhenModal([&](TForm& dialog) { driver.WindowOf(dialog).RequestClose(); });
    driver.AnswerModal("Ignore All");
    for (const bool endsQuestions : {false, false, true}) {
        EXPECT_EQ(Seek(), "");
        EXPECT_EQ(finder.IgnoreAll(), endsQuestions);
    }
}

TEST_F(MissingFiles, AreIgnoredWhenNobodyCanBeAsked)
{
    // Would log any dialog that opens; the log staying empty is the actual check for the three
    // cases below.
    driver.WhenModal(Logs("asked"));
    const auto ask = [&] { EXPECT_EQ(prompt->AskAboutMissingFile("kick.wav", 0, 0), shared::mfIgnore); };

    // On another thread no question may be asked, but searching a folder still has to work with
    // the prompt set. The join keeps the captured references valid and the cases in order.
    std::thread([&] {
        ask();
        EXPECT_EQ(finder.SearchFolder(folder.Path(), "kick.wav", true), moved);
    }).join();
    form.Close();
    form.RunHandler(ask);
    driver.Desktop.DisplayPresent = false;
    ask();

    EXPECT_THAT(log, IsEmpty());
}

TEST_F(MissingFiles, ASearchShowsEachFolderAtOnce)
{
    form.RunHandler([&] { prompt->BeginSearch("Pad 5, Layer 2: kick.wav"); });
    THeadlessWindow& window = *driver.Desktop.TopWindow();
    // A copy, taken before the path changes, to compare with the window afterwards.
    const TBitmap before = window.Pixels();
    window.Blits.clear();

    // Called outside any handler and without advancing the clock, so the new path must be painted
    // before the call returns.
    prompt->UpdateSearchPath("/home/anna/Samples/Acoustic");

    EXPECT_EQ(window.Options().Title, "Searching...");
    EXPECT_THAT(window.Blits, Not(IsEmpty()));
    EXPECT_FALSE(window.Pixels() == before);
    driver.SaveScreenshot("searching");
    prompt->EndSearch();
    EXPECT_THAT(driver.Desktop.VisibleWindows(), SizeIs(1));
}

} // namespace
} // namespace kestu::dialogs
