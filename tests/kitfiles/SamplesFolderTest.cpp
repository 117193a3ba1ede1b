#include "kitfiles/SamplesFolder.h"

#include "KitFilesFixture.h"
#include "audio/AbSampleClass.h"
#include "platform/system/Files.h"
#include "shared/FileUtils.h"

namespace kestu::kitfiles {
namespace {

class SamplesFolder : public TKitFilesFixture {
protected:
    TLayerRecord& AddLayer(const std::string& file)
    {
        TPadData& pad = Data.Pads[0];
        pad.DataIsValid = true;
        return pad.Layers[CountValidLayers(pad)] = {.DataIsValid = true, .SampleFile = file};
    }

    std::vector<std::string> Files() const { return shared::ListFiles(Samples, "*"); }

    const std::string Samples = Folder.MakeFolder("Funk Samples");
    TKestuData Data;
};

TEST_F(SamplesFolder, EveryLayerGetsItsOwnSound)
{
    Folder.Write("Funk Samples/Kick.wav", "stale");
    const char* sounds[] = {"one", "two", "one"};
    AddLayer(Folder.Write("a/Kick.wav", sounds[0]));
    AddLayer(Folder.Write("b/Kick.wav", sounds[1]));
    AddLayer(Folder.Write("c/Kick.wav", sounds[2]));

    for (const bool relink : {false, true, true}) {
        EXPECT_TRUE(CollectKitSamples(Samples, Data, relink));
        EXPECT_THAT(Files(), UnorderedElementsAre("Kick.wav", "Kick 01.wav", "Kick 02.wav"));
        EXPECT_EQ(Data.Pads[0].Layers[0].SampleFile, Folder / (relink ? "Funk Samples/Kick 01.wav" : "a/Kick.wav"));
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(platform::ReadTextFile(Data.Pads[0].Layers[i].SampleFile), sounds[i]);
    EXPECT_EQ(Folder.Read("Funk Samples/Kick.wav"), "stale");
}

TEST_F(SamplesFolder, ALayerWithoutAFileIsWrittenFromMemoryAsWav)
{
    const auto sample = std::make_shared<audio::TAbSampleClass>();
    sample->Init(1, 10, 44100, 32);
    AddLayer(Folder / "Lost.wav");
    for (const char* name : {"C:\\Gone\\Snare.aif", "Take.2", "Sample_1_3"})
        AddLayer(name).SampleClass = sample;

    EXPECT_FALSE(CollectKitSamples(Samples, Data, true));
    EXPECT_THAT(Files(), UnorderedElementsAre("Snare.wav", "Take.2.wav", "Sample_1_3.wav"));
}

TEST_F(SamplesFolder, ClearingOutSparesWhatIsInUseOrNamedByAKitOrCellBeside)
{
    for (const char* name : {"InUse.wav", "OfKit.wav", "OfCell.wav", "OfOtherKit.wav", "Stale", "Sub/Deep.wav"})
        Folder.Write(std::string("Funk Samples/") + name);
    std::string morePadsThanWeHave;
    for (int i = 0; i < shared::PadCount; ++i)
        morePadsThanWeHave += "<region> sample=Elsewhere.wav\n";
    Folder.Write("Funk.sfz", morePadsThanWeHave + "<region> sample=Funk Samples\\OfKit.wav");
    Folder.Write("Funk.txt", "Notes");
    Folder.Write("Funk.wav");
    Folder.Write("Funk.cel",
                 R"(<root FileType="Kestu Cell"><Pad><Layer SampleFile="C:\Old\OFCELL.WAV"/></Pad></root>)");
    Folder.Write("Funky.sfz", "<region> sample=OfOtherKit.wav");
    const std::vector inUse = {Folder / "Funk Samples/Sub/../InUse.wav"};
    std::vector<std::string> replaced;
    for (const std::string& name : Files())
        replaced.push_back(Folder / ("Funk Samples/" + name));
    replaced.push_back(Folder / "Funk Samples/Sub/Deep.wav");

    for (const char* unreadable : {"Funk.dkt", "Funk.pad", "Funk.gru", "Funk.202", "Funk.song"}) {
        const std::string path = Folder.Write(unreadable, "junk");
        DeleteUnusedSamples(Folder / "Funk.cel", replaced, inUse);
        EXPECT_THAT(Files(), SizeIs(5)) << unreadable;
        platform::RemoveFile(path);
    }
    DeleteUnusedSamples(Folder / "Funk.cel", replaced, inUse);
    EXPECT_THAT(Files(), UnorderedElementsAre("InUse.wav", "OfKit.wav", "OfCell.wav"));
    EXPECT_TRUE(platform::FileExists(Folder / "Funk Samples/Sub/Deep.wav"));
}

TEST_F(SamplesFolder, ClearingOutLeavesTheLibraryOfAnotherKitAlone)
{
    const std::pair<const char*, const char*> kits[] = {{"Funk.kit", "<BatteryPatch/>"},
                                                        {"Funk/Funk.geistkit", "<Kit/>"},
                                                        {"Funk/Funk.sfz", "#include \"Regions.sfz\""}};
    for (const auto& [name, text] : kits) {
        const std::string sample = Folder.Write("Funk/Funk Samples/Tom.wav");
        const std::string kit = Folder.Write(name, text);
        DeleteUnusedSamples(Folder / "Funk/Funk.dkt", {sample}, {});
        EXPECT_TRUE(platform::FileExists(sample)) << name;
        platform::RemoveFile(kit);
    }
}

} // namespace
} // namespace kestu::kitfiles
