/*
 * Works the open, save and folder dialogs by mouse, keys and typed paths over a small folder tree,
 * and compares the path each one answers. A script is queued before the dialog runs, because
 * Execute returns only once the dialog has closed. Answer ties this together for the file dialogs
 * and empties the file name afterwards, so that one dialog can serve several runs. The last tests
 * cover a desktop with choosers of its own and one without a display.
 */
#include "forms/FileDialogs.h"
#include "forms/FolderList.h"
#include "forms/FormFixture.h"
#include "support/TempFolder.h"

namespace kestu::forms {
namespace {

using namespace platform;
using namespace testing;

class FileDialogs : public test::TFormFixture {
protected:
    FileDialogs()
    {
        // The mixed case tells an order that ignores case from a plain byte order, which would put
        // Toms before cymbals.
        for (const char* name : {"rock.dkt", "Jazz.DKT", "notes.txt", "Toms/low.dkt", "cymbals/Ride/bell.dkt"})
            folder.Write(name);
        for (TxpFileDialog* dialog : std::initializer_list<TxpFileDialog*>{&open, &save}) {
            dialog->InitialDir = folder.Path();
            dialog->DefaultExt = "dkt";
            // The empty pattern after the last semicolon and the caption without a pattern are
            // deliberate: the list must show two filters all the same.
            dialog->Filter = "Kits (*.dkt)|*.dkt;*.kit;|All Files (*.*)|*.*|Left over";
        }
    }

    /// The path that the dialog answers when the user acts so, and then cancels if it is still open.
    std::string Answer(TxpFileDialog& dialog, const TNotifyEvent& act)
    {
        driver.WhenModal([&](TForm&) { act(); });
        bool isConfirmed = false;
        form.RunHandler([&] { isConfirmed = dialog.Execute(form.Handle()); });
        // Execute must return true exactly when it leaves a file name.
        EXPECT_EQ(isConfirmed, !dialog.FileName.empty());
        // Takes the name out, so the next run does not start with this answer.
        return std::exchange(dialog.FileName, {});
    }
    void Enter(const std::string& text)
    {
        driver.Fill(driver.Find<TEdit>(), text);
        driver.Key(vkReturn);
    }
    TFolderList& List() { return driver.Find<TFolderList>(); }
    // Looks the name up in the list as it is now, since the rows change with the folder and the
    // filter.
    TPoint PlaceOf(const std::string& name)
    {
        const auto& names = List().Items();
        return List().ItemRect(static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin())).Center();
    }

    test::TTempFolder folder;
    TxpFileOpenDialog open;
    TxpFileSaveDialog save;
};

TEST_F(FileDialogs, ListFoldersFirstAndFilterIgnoringCase)
{
    const auto browse = [&] {
        EXPECT_THAT(List().Items(), ElementsAre("cymbals", "Toms", "Jazz.DKT", "rock.dkt"));
        EXPECT_THAT(driver.Find<TComboBox>().Items(), ElementsAre("Kits (*.dkt)", "All Files (*.*)"));
        driver.Choose(driver.Find<TComboBox>(), "All Files (*.*)");
        EXPECT_THAT(List().Items(), ElementsAre("cymbals", "Toms", "Jazz.DKT", "notes.txt", "rock.dkt"));
        driver.ClickAt(List(), PlaceOf("notes.txt"));
        driver.SaveScreenshot("open-dialog");
        driver.Click("Open");
    };
    EXPECT_EQ(Answer(open, browse), folder / "notes.txt");
}

TEST_F(FileDialogs, WalkTheFoldersByMouseOrKeys)
{
    const auto byMouse = [&] {
        driver.DoubleClick(List(), PlaceOf("cymbals"));
        driver.Click("Up");
        driver.ClickAt(List(), PlaceOf("Toms"));
        // With a folder selected, the button enters it and leaves the dialog open.
        driver.Click("Open");
        driver.DoubleClick(List(), PlaceOf("low.dkt"));
    };
    EXPECT_EQ(Answer(open, byMouse), folder / "Toms/low.dkt");

    const auto byKeys = [&] {
        // Moves the focus back to the list. The keys then enter Toms, the second row, return from
        // it, go up to cymbals and walk down through Ride to the file.
        driver.Key(vkTab, {.Shift = true});
        for (const TVirtualKey key :
             {vkDown, vkDown, vkReturn, vkBack, vkUp, vkReturn, vkDown, vkReturn, vkDown, vkReturn})
            driver.Key(key);
    };
    EXPECT_EQ(Answer(open, byKeys), folder / "cymbals/Ride/bell.dkt");
}

TEST_F(FileDialogs, TakeTypedPaths)
{
    // The typed texts are entered one after another in the same dialog. An empty answer means that
    // the last one was refused and the dialog was then cancelled. When saving, an ending that a
    // filter knows is kept in any case, as in new.KIT, but the .2 of "Kit v1.2" is not one, so
    // .dkt is added.
    const struct {
        TxpFileDialog& Dialog;
        std::vector<std::string> Typed;
        std::string Answer;
    } cases[] = {
        {open, {folder / "Toms/low.dkt"}, folder / "Toms/low.dkt"},
        {open, {"Toms", JoinPath("..", "notes.txt")}, folder / "notes.txt"},
        {open, {"rock"}, folder / "rock.dkt"},
        {open, {"missing.dkt"}, ""},
        {open, {""}, ""},
        {save, {"new"}, folder / "new.dkt"},
        {save, {"new.KIT"}, folder / "new.KIT"},
        {save, {"Kit v1.2"}, folder / "Kit v1.2.dkt"},
        {save, {"Toms", "high"}, folder / "Toms/high.dkt"},
        {save, {JoinPath("missing", "new")}, ""},
        {save, {JoinPath("missing", "")}, ""},
        {save, {""}, ""},
    };
    for (const auto& row : cases) {
        const auto type = [&] {
            for (const std::string& text : row.Typed)
                Enter(text);
        };
        EXPECT_EQ(Answer(row.Dialog, type), row.Answer) << row.Typed.back();
    }
}

TEST_F(FileDialogs, SavingKeepsTheNameAcrossFoldersAndAsksBeforeReplacing)
{
    const auto saveInToms = [&](const std::string& reply) {
        // Set for each run because Answer empties it. It must still be there after the change of
        // folder, or the existing low.dkt would not be met.
        save.FileName = "low";
        return Answer(save, [&] {
            driver.DoubleClick(List(), PlaceOf("Toms"));
            // Queued from within the running script, since the question opens only with the click
            // below.
            driver.WhenModal([&](TForm& question) {
                EXPECT_EQ(question.Caption(), "Replace File");
                driver.SaveScreenshot("replace-question");
                // Without a reply, Enter presses whatever the question offers by default, which
                // must not be the replacement.
                reply.empty() ? driver.Key(vkReturn) : driver.Click(reply);
                log.emplace_back("asked");
            });
            driver.Click("Save");
        });
    };

    EXPECT_EQ(saveInToms("Replace"), folder / "Toms/low.dkt");
    // Declining returns to the save dialog, which is then cancelled for want of further steps.
    EXPECT_EQ(saveInToms(""), "");
    EXPECT_THAT(log, ElementsAre("asked", "asked"));
}

TEST_F(FileDialogs, TheFolderChooserAnswersTheSelectedOrThePresentFolder)
{
    driver.AnswerModalWithText(folder.Path());
    EXPECT_EQ(ChooseSampleDirectory(), folder.Path());

    driver.WhenModal([&](TForm& chooser) {
        EXPECT_EQ(chooser.Caption(), "Choose Sample Directory");
        // Files are left out here. The list shows the folder chosen just before, so the chooser
        // starts where the last one ended.
        EXPECT_THAT(List().Items(), ElementsAre("cymbals", "Toms"));
        driver.ClickAt(List(), PlaceOf("cymbals"));
        driver.SaveScreenshot("folder-dialog");
        driver.Click("Choose");
    });
    EXPECT_EQ(ChooseSampleDirectory(), folder / "cymbals");

    // Starts in cymbals, enters Ride and selects nothing there, so the answer is the folder that
    // is open.
    driver.WhenModal([&](TForm&) { driver.DoubleClick(List(), PlaceOf("Ride")), driver.Click("Choose"); });
    EXPECT_EQ(ChooseSampleDirectory(), folder / "cymbals/Ride");

    // The file exists in the folder now shown, but a file is no answer for a folder chooser.
    driver.AnswerModalWithText("bell.dkt");
    EXPECT_EQ(ChooseSampleDirectory(), "");
}

TEST_F(FileDialogs, UseTheSystemsOwnWhereThereAreAny)
{
    TChooserRequest asked;
    // Once the desktop has a chooser, the dialog passes its settings on as a request and opens no
    // form of its own.
    driver.Desktop.OnChoose = [&](const TChooserRequest& request) {
        asked = request;
        return "chosen.dkt";
    };
    save.FileName = "Rock.dkt";
    save.FilterIndex = 2;

    EXPECT_TRUE(save.Execute(form.Handle()));
    EXPECT_EQ(save.FileName, "chosen.dkt");
    EXPECT_THAT(asked,
                FieldsAre(ckSaveFile, form.Handle(), "Save", folder.Path(), "Rock.dkt", "dkt",
                          ElementsAre(FieldsAre("Kits (*.dkt)", "*.dkt;*.kit;"), FieldsAre("All Files (*.*)", "*.*")),
                          2, false));

    // The form closes while the chooser is open, so the path that comes back must be dropped. No
    // modal form opens, which is why the script below can be empty.
    driver.Desktop.OnChoose = [&](const TChooserRequest&) {
        form.Close();
        return "too late.dkt";
    };
    EXPECT_EQ(Answer(open, {}), "");
}

TEST_F(FileDialogs, NeedAParentAndAreCancelledWithoutADisplay)
{
    EXPECT_THAT([&] { open.Execute(NoWindow); }, ThrowsMessage<std::exception>("ParentWnd cannot be 0."));

    driver.Desktop.DisplayPresent = false;
    // Filled in beforehand to show that a cancelled dialog clears it.
    open.FileName = "rock.dkt";
    EXPECT_FALSE(open.ExecuteWithoutParent());
    EXPECT_EQ(open.FileName, "");
    EXPECT_EQ(ChooseSampleDirectory(), "");
}

} // namespace
} // namespace kestu::forms
