/*
 * Collects the samples of a kit into one folder and checks the files made there, the paths left in
 * the layers and the result returned. The tests fill pad 0 through AddLayer, then call
 * CollectKitSamples with or without relinking.
 */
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
        // The count of valid layers serves as the next free index, which holds only while layers
        // are filled without gaps.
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

    // The first pass copies but leaves the paths alone, the second relinks, and the third finds
    // the layers already pointing into the folder and must add nothing. Three layers need just two
    // new files because the first and third both hold "one"; the stale Kick.wav keeps its name and
    // content.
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
    // This layer has neither a file nor a sample in memory, so the result is false, yet the three
    // others are still written. Of their names only .aif is replaced as an extension; "Take.2"
    // keeps its ".2".
    AddLayer(Folder / "Lost.wav");
    for (const char* name : {"C:\\Gone\\Snare.aif", "Take.2", "Sample_1_3"})
        AddLayer(name).SampleClass = sample;

    EXPECT_FALSE(CollectKitSamples(Samples, Data, true));
    EXPECT_THAT(Files(), UnorderedElementsAre("Snare.wav", "Take.2.wav", "Sample_1_3.wav"));
}

} // namespace
} // namespace kestu::kitfiles
