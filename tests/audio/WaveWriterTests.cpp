/*
 * Checks the writer against exact file bytes and then the round trip of a sample object through a
 * file. SaveInfoFor builds a valid description that keeps the sample rate, so the first tests see
 * coding and validation without conversion. The last test goes through TSampleFloat, whose saving
 * also converts the rate and the depth.
 */
#include "audio/WaveWriter.h"

#include "AudioFixtures.h"
#include "audio/SampleFloat.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace kestu::audio {
namespace {

using namespace fixtures;

TAudioFileSaveInfo SaveInfoFor(int bits, std::span<const float> left, std::span<const float> right = {})
{
    return {.Channels = right.empty() ? 1 : 2,
            .SourceSampleRate = 44100,
            .SampleFrames = static_cast<int>(left.size()),
            .Left = left,
            .Right = right,
            .DestBitDepth = bits,
            .DestSampleRate = 44100};
}

TEST(WaveWriting, EachDepthIsCodedByteForByteAndIntegersAreClamped)
{
    const test::TTempFolder folder;
    const auto written = [&](const TAudioFileSaveInfo& info) {
        EXPECT_TRUE(SaveAudioFile(folder / "out.wav", info));
        return folder.Read("out.wav");
    };
    // The values cover silence, full scale, overshoot on both sides, a half, a tiny negative and
    // NaN. At 16 bits results round down, so 0.5 * 32765 = 16382.5 becomes 16382 and -0.33 becomes
    // -1. NaN gets the same code as the lowest value.
    const std::vector<float> values = {0, 1, -1, 1.5f, -7, 0.5f, -0.00001f, NAN};
    EXPECT_EQ(written(SaveInfoFor(8, values)),
              Wave({.Bits = 8, .Data = Little(1, {128, 255, 1, 255, 1, 192, 128, 1})}));
    EXPECT_EQ(written(SaveInfoFor(16, values)),
              Wave({.Data = Little(2, {0, 32765, -32765, 32765, -32765, 16382, -1, -32765})}));

    // Float files keep values beyond full scale, and the channels interleave left first.
    const std::vector<float> left = {0.1f, 3};
    const std::vector<float> right = {-0.2f, -4};
    EXPECT_EQ(written(SaveInfoFor(32, left, right)), FloatWave({0.1f, -0.2f, 3, -4}, 2));
}

// Each row spoils one field of a description that is otherwise valid. In the last row two channels
// are asked for while Right is empty.
TEST(WaveWriting, AFaultyDescriptionThrowsAndLeavesTheOldFile)
{
    const test::TTempFolder folder;
    const std::string path = folder.Write("out.wav", "old");
    const std::vector<float> values(4);
    const struct {
        int TAudioFileSaveInfo::*Field;
        int Value;
        const char* Message;
    } cases[] = {
        {&TAudioFileSaveInfo::SourceDataType, 1, "Source data type is not float."},
        {&TAudioFileSaveInfo::SourceSampleRate, 0, "Source samplerate is 0."},
        {&TAudioFileSaveInfo::DestSampleRate, 0, "Destination samplerate is 0."},
        {&TAudioFileSaveInfo::Channels, 3, "Channel count not supported."},
        {&TAudioFileSaveInfo::DestFormat, 2, "Destination format not supported."},
        {&TAudioFileSaveInfo::DestBitDepth, 24, "Bitdepth not supported."},
        {&TAudioFileSaveInfo::SampleFrames, 0, "SampleFrames is zero."},
        {&TAudioFileSaveInfo::Channels, 2, "Source data is too short."},
    };
    for (const auto& c : cases) {
        TAudioFileSaveInfo info = SaveInfoFor(16, values);
        info.*c.Field = c.Value;
        EXPECT_EQ(MessageOf([&] { static_cast<void>(SaveAudioFile(path, info)); }), c.Message);
    }
    // Read after all the throwing saves, so none of them may have touched the file.
    EXPECT_EQ(folder.Read("out.wav"), "old");
    // Here the description is valid and only the folder is absent, which makes it a write error.
    EXPECT_EQ(MessageOf([&] { static_cast<void>(SaveAudioFile(folder / "nowhere/out.wav", SaveInfoFor(16, values))); }),
              "Error writing data to file.");
}

TEST(SampleFloat, KeepsTheFilesRateAndSavesAtTheStandardRateWithoutDelay)
{
    const test::TTempFolder folder;
    TSampleFloat sample;
    // The reference is taken once and read after each load, so it must go on showing the current
    // state of the sample.
    const TSampleProperties& facts = sample.Properties();
    ASSERT_TRUE(sample.LoadFromFile(folder.Write("in.wav", FloatWave(Sine(1000, 48000, 4800, 0.5), 1, 48000))));
    EXPECT_EQ(facts.SampleRate, 48000);
    EXPECT_EQ(facts.Ch2, facts.Ch1);

    ASSERT_TRUE(sample.SaveToFile(folder / "out.wav"));
    ASSERT_TRUE(sample.LoadFromFile(folder / "out.wav"));
    EXPECT_EQ(facts.SampleRate, 44100);
    EXPECT_EQ(facts.SourceBitDepth, 16);
    // 4800 frames at 48000 Hz become 4410 at 44100 Hz. The tone changes by up to 0.07 from one
    // frame to the next, so a shift of even a tenth of a frame would exceed the tolerance.
    EXPECT_THAT(std::vector(sample.Ch1().begin(), sample.Ch1().end()),
                testing::Pointwise(testing::FloatNear(0.005f), Sine(1000, 44100, 4410, 0.5)));

    // An AIFF of unsupported depth throws and clears the validity left by the load before, whereas
    // a file that is no audio at all just returns false.
    EXPECT_THROW(static_cast<void>(sample.LoadFromFile(folder.Write("12.aif", Aiff({.Bits = 12})))), EAudioIOException);
    EXPECT_FALSE(facts.IsValid);
    EXPECT_FALSE(sample.LoadFromFile(folder.Write("text.wav", "text")));
}

} // namespace
} // namespace kestu::audio
