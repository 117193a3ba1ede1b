/*
 * Reads XML kits and cells and checks limits, defaults, written attributes and error messages.
 * Reading is lenient about bad attribute values, which fall back quietly, but strict about the
 * file type and the XML structure, which raise errors. The writing test loads its result with the
 * XML class itself, so it compares values after unescaping.
 */
#include "kitfiles/XmlKit.h"

#include "KitFilesFixture.h"

namespace kestu::kitfiles {
namespace {

using XmlKit = TKitFilesFixture;

TEST_F(XmlKit, TakesSixteenPadsOfEightLayersFromAnyDepth)
{
    // The file holds 20 pads and the first has nine layers, so both limits are passed. Element and
    // attribute names match in any case, and the first pad is found inside another element.
    const TKestuData data =
        Read("Big Kit.dkt", R"(<root FileType="Kestu Drum Kit"><bank><PAD padname="Deep" IsMute="-1" IsSolo="yes">)" +
                                Repeated(R"(<Layer LoopStart="abc" Pitch="1,5"/>)", 9) + "</PAD></bank>" +
                                Repeated("<Pad/>", 19) + "</root>");
    EXPECT_EQ(data.DrumKitInfo.KitName, "Big Kit");
    EXPECT_EQ(CountValidPads(data), 16);
    const TPadData& pad = data.Pads[0];
    EXPECT_EQ(pad.PadName, "Deep");
    // A nonzero number counts as true, while the word "yes" does not.
    EXPECT_TRUE(pad.IsMute);
    EXPECT_FALSE(pad.IsSolo);
    EXPECT_EQ(CountValidLayers(pad), 8);
    // An attribute that is present but unreadable gives 0, whereas the absent LoopEnd and Volume
    // get their defaults of -1 and 1. The comma in "1,5" is no decimal point, so that pitch is 0
    // too.
    EXPECT_EQ(pad.Layers[7].LoopStart, 0);
    EXPECT_EQ(pad.Layers[7].LoopEnd, -1);
    EXPECT_EQ(pad.Layers[7].Pitch, 0.0f);
    EXPECT_EQ(pad.Layers[7].Volume, 1.0f);
}

TEST_F(XmlKit, WritesEveryAttributeOfACellInItsOrderAndForm)
{
    TPadData pad{.FxModuleParOne = 0.123456f, .FxModuleParTwo = 123456.0f, .PadName = "R&B \"é\"", .Volume = 2.0f};
    // The layer sits at index 2 with invalid ones before it, and just this one is written.
    pad.Layers[2] = {.DataIsValid = true, .SampleFile = Folder / "Snares/Rim.wav", .Pitch = 12.34567f};
    SaveCellXml(Folder / "a.pad", pad);

    platform::TNativeXml document;
    // Stops the test on failure, because the code below goes through the document's root.
    ASSERT_TRUE(document.LoadFromFile_Safe(Folder / "a.pad"));
    const auto attributesOf = [&](std::string_view name) {
        std::string text;
        for (const platform::TXmlNode* element : document.Root()->FindNodes(name))
            for (const auto& [key, value] : element->Attributes())
                text += key + "=" + value + " ";
        return text;
    };
    // Numbers are rounded to five significant digits and then shown with four decimals: 12.34567
    // becomes 12.346 and is written 12.3460 below, while 123456 turns to exponent form. Both order
    // and spelling are compared, so a new or moved attribute must be added here.
    EXPECT_EQ(attributesOf("Pad"),
              "PadName=R&B \"é\" FxType=none FxParOne=0.1235 FxParTwo=1.2346E5 LayerMode=LayerTight LayerIndex=0 "
              "IsMute=False IsSolo=False CurOutput=0 CustomName=False VelToAmp=1.0000 VelToFxParOne=0.0000 "
              "VelToFxParTwo=0.0000 Volume=2.0000 Pitch=0.0000 Balance=0.5000 HumaniseVelocityAmount=0.0000 "
              "HumanisePitchAmount=0.0000 HumaniseTimeAmount=0.0000 ChokeGroup=0 Cut=0 CutBy=0 PadLink=-1 "
              "PlayMode=OneShot VoiceMode=Poly ");
    // The relative path starts at the cell's folder and uses backslashes; the absolute one keeps
    // the platform's form. Since / binds tighter than +, the folder is joined to the name before
    // the strings are added.
    EXPECT_EQ(attributesOf("Layer"),
              "SampleFile=Snares\\Rim.wav SampleFileAbsolute=" + Folder / "Snares/Rim.wav" +
                  " VelocityMin=0.0000 VelocityMax=1.0000 LoopStart=-1 LoopEnd=-1 AmpAttack=0.0000 AmpHold=1.0000 "
                  "AmpDecay=0.0100 AmpSustain=1.0000 AmpRelease=0.0100 AmpEnvIsOn=False AmpEnvType=2 "
                  "PitchEnvIsOn=False PitchEnvP1=1.0000 PitchEnvP2=-0.5000 PitchEnvT1=0.3000 PitchEnvT2=0.2000 "
                  "Pitch=12.3460 Volume=1.0000 Balance=0.5000 SampleOffset=0.0000 SampleReverse=False "
                  "PhaseFlip=False Normalise=True ");
}

TEST_F(XmlKit, SaysWhyACellCannotBeRead)
{
    // The file type is compared by case, so "kestu cell" is refused. The right type without a pad
    // is an error as well, and so is a root left unclosed after a complete pad.
    const std::pair<const char*, const char*> cases[] = {
        {"<root><Pad/></root>", "File can not be loaded. (No file type attribute exists.)"},
        {R"(<root FileType="kestu cell"><Pad/></root>)",
         "File can not be loaded. (File is not Kestu drum kit format.)"},
        {R"(<root FileType="Kestu Cell"/>)", "Error reading file."},
        {R"(<root FileType="Kestu Cell"><Pad/>)", "Error reading file."},
    };
    for (const auto& c : cases) {
        TPadData pad;
        // The assignment is inside the callable, so when loading throws, pad keeps its default
        // state.
        EXPECT_THAT([&] { pad = LoadCellXml(Folder.Write("a.cel", c.first)); }, RaisesKitError(c.second)) << c.first;
        EXPECT_FALSE(pad.DataIsValid);
    }
}

} // namespace
} // namespace kestu::kitfiles
