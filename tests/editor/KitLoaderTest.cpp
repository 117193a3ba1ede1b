#include "editor/kits/KitLoader.h"

#include "editor/EditorFixture.h"
#include "platform/system/Files.h"

namespace kestu::editor {

using namespace std::chrono_literals;

namespace {

using namespace testing;

class KitLoader : public TEditorFixture {
protected:
    /// A kit in the folder "Kits" whose first pad holds the sample of that letter.
    std::string WriteKit(const std::string& name, char letter)
    {
        instrument::TMasterEffect author;
        author.LoadSample(0, WriteSample(std::string("Sounds/") + letter + ".wav"));
        const std::string file = platform::JoinPath(Globals.Folder.MakeFolder("Kits"), name);
        author.SaveDrumKitSimple(file);
        return file;
    }

    /// As a menu or a key does: what it raises is shown.
    void Run(void (TKitLoader::*command)())
    {
        Window->RunHandler([&] { (Window->KitLoader().*command)(); });
    }

    bool ShowsProgress() { return TryFind<dialogs::TProgressDialogForm>(*Window) != nullptr; }
};

TEST_F(KitLoader, LoadsTheChosenKitBehindABoxThatLingersBriefly)
{
    AnswerModalWithText(WriteKit("Rock.dkt", 'r'));
    Run(&TKitLoader::ChooseAndLoadDrumKit);
    EXPECT_EQ(LayerLetters(0), "r");
    EXPECT_EQ(Options().LastDrumKitDir.Get(), Globals.Folder / "Kits");

    Advance(200ms);
    SaveScreenshot("kit-progress");
    EXPECT_EQ(Find<dialogs::TProgressDialogForm>().ProgressBar.Position(), 100);
    Advance(100ms);
    EXPECT_FALSE(ShowsProgress());
}

TEST_F(KitLoader, ItsDialogFirstShowsEveryFormatThatCanBeRead)
{
    platform::TChooserRequest asked;
    Desktop.OnChoose = [&](const platform::TChooserRequest& request) {
        asked = request;
        return std::string();
    };
    Run(&TKitLoader::ChooseAndLoadDrumKit);
    ASSERT_THAT(asked.FileTypes, Contains(Field(&platform::TFileType::Mask, "*.pgm")));
    for (const char* mask : {"*.dkt", "*.kit", "*.gru", "*.txt", "*.geistkit", "*.202", "*.pgm", "*.sfz"})
        EXPECT_THAT(asked.FileTypes.front().Mask, HasSubstr(mask));
}

TEST_F(KitLoader, SaysWhyAFileIsNotLoadedAndKeepsTheKit)
{
    LoadLayers(0, 2);
    AnswerModalWithText(Globals.Folder.Write("Notes.doc"));
    Run(&TKitLoader::ChooseAndLoadDrumKit);
    EXPECT_EQ(TakeMessage(), "This is not a supported drum kit format.");

    DropFiles(PadControl(0), {Globals.Folder.Write("Other.kit", "<Other/>")});
    EXPECT_EQ(TakeMessage(), "This drum kit format is not supported.");

    DropFiles(PadControl(0), {Globals.Folder.Write("Cut.dkt", "AutoFileData\x0C")});
    EXPECT_THAT(TakeMessage(), Not(IsEmpty()));
    Advance(300ms);
    EXPECT_FALSE(ShowsProgress());
    EXPECT_EQ(LayerLetters(0), "ab");
}

TEST_F(KitLoader, WalksTheFolderOfWhicheverKitIsLoadedAndStepsOverADamagedOne)
{
    Run(&TKitLoader::LoadNextDrumKit);
    const std::string first = WriteKit("a.dkt", 'a');
    const std::string second = WriteKit("B.dkt", 'b');
    Globals.Folder.Write("Kits/c.dkt", "AutoFileData\x0C");
    WriteKit("d.dkt", 'd');
    Globals.Folder.Write("Kits/e.doc");
    const auto kitAfter = [&](void (TKitLoader::*step)()) {
        Run(step);
        return LayerLetters(0) + (TakeMessage().empty() ? "" : "!");
    };

    Effect.LoadDrumKit(second);
    EXPECT_EQ(kitAfter(&TKitLoader::LoadNextDrumKit), "b!");
    EXPECT_EQ(kitAfter(&TKitLoader::LoadNextDrumKit), "d");
    EXPECT_EQ(kitAfter(&TKitLoader::LoadNextDrumKit), "d");

    Effect.LoadDrumKit(second);
    EXPECT_EQ(kitAfter(&TKitLoader::LoadPrevDrumKit), "a");
    EXPECT_EQ(kitAfter(&TKitLoader::LoadPrevDrumKit), "a");

    Effect.SetDrumKitInfo({true, Globals.Folder / "Kits/Gone.dkt", "Gone"});
    Effect.ResetPad(0);
    EXPECT_EQ(kitAfter(&TKitLoader::LoadPrevDrumKit), "");
    EXPECT_EQ(kitAfter(&TKitLoader::LoadNextDrumKit), "a");
    EXPECT_EQ(Effect.DrumKitInfo().Filename, first);
}

TEST_F(KitLoader, ALoadRefusesASecondOneAndOutlastsItsEditor)
{
    const std::string other = WriteKit("Other.dkt", 'o');
    Effect.LoadSample(0, WriteSample("Sounds/lost.wav"));
    Effect.LoadSample(1, WriteSample("Sounds/kept.wav"));
    const std::string kit = Globals.Folder / "Kits/Mine.dkt";
    Effect.SaveDrumKitSimple(kit);
    Effect.ResetParameters();
    platform::RemoveFile(Globals.Folder / "Sounds/lost.wav");

    WhenModal([&](TForm& dialog) {
        EXPECT_EQ(dialog.Caption(), "File Not Found - Pad 1, Layer 1");
        Window->KitLoader().LoadDrumKit(other);
        EXPECT_EQ(LayerLetters(0), "");
        Window->Close();
        forms::Dispose(std::move(Window));
    });
    DropFiles(PadControl(3), {kit});

    EXPECT_EQ(Window, nullptr);
    EXPECT_EQ(LayerLetters(1), "k");
    EXPECT_FALSE(Effect.IsDrumKitLoading());
    // Its progress must no longer reach the window that has gone.
    Effect.GetChunk();
}

} // namespace
} // namespace kestu::editor
