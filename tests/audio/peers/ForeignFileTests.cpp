/*
 * Compares our reading and writing of audio files with two independent programs, libsndfile and
 * sox. Files from installed drum kits and files made by sox are decoded by both our reader and
 * libsndfile, and the values compared. In the other direction, files that we save are read back by
 * sox or libsndfile and held against the tones they were made from. The tests need the sox command
 * and the drum kit package on the machine.
 */
#include "audio/AudioFixtures.h"
#include "audio/AudioIO.h"
#include "audio/WaveWriter.h"
#include "platform/system/ByteStreams.h"
#include "support/ForeignAudioFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kestu::audio {
namespace {

/// libsndfile divides by a power of two throughout. We do not for 16-bit AIFF and for positive 24-bit values.
float ScalingTolerance(const TAudioFileInfo& info)
{
    // 2^-24 is the spacing of floats just below 1.
    constexpr float Rounding = 0x1p-24f;
    if (info.FileFormat == afAiff && info.BitDepth == 16)
        return 0.5f / 32767.5f + Rounding;
    // The greatest positive 24-bit value is 1 - 2^-23 when divided by 2^23, so an allowance of
    // 2^-23 lets ours reach 1. The remaining formats must agree exactly.
    return info.BitDepth == 24 ? 0x1p-23f + Rounding : 0;
}

// A failed ASSERT returns from this function only, so a caller's loop goes on to its next file.
// The trace names the path in each failure.
void ExpectSameAsLibsndfile(const std::string& path)
{
    SCOPED_TRACE(path);
    test::TReadByLibsndfile theirs;
    test::TReadByUs ours;
    ASSERT_TRUE(theirs.Read(path));
    ASSERT_TRUE(ours.Read(path)) << ours.Info.ErrorMessage;
    ASSERT_EQ(ours.Info.Channels, theirs.Info.channels);
    // Equal channel and frame counts are asserted before the loop below, because its iterator
    // steps through libsndfile's values by our counts.
    ASSERT_EQ(ours.Info.SampleFrames, theirs.Info.frames);
    EXPECT_EQ(ours.Info.SampleRate, theirs.Info.samplerate);

    float difference = 0;
    auto value = theirs.Interleaved.begin();
    for (std::size_t i = 0; i < ours.Left.size(); ++i) {
        difference = std::max(difference, std::abs(ours.Left[i] - *value++));
        if (ours.Info.Channels == 2)
            difference = std::max(difference, std::abs(ours.Right[i] - *value++));
    }
    EXPECT_LE(difference, ScalingTolerance(ours.Info));
}

// The string goes through the shell, and a status other than 0, also when sox cannot be started,
// counts as failure.
bool RunSox(const std::string& arguments)
{
    return std::system(("sox -V1 " + arguments).c_str()) == 0;
}

// The quotes keep a path with spaces in one piece, and the outer blanks let callers join it
// directly to other arguments.
std::string Quoted(const std::string& path)
{
    return " '" + path + "' ";
}

TEST(ForeignFiles, PackagedDrumKitsDecodeAsLibsndfileDecodesThem)
{
    const auto files = test::ForeignAudioFiles();
    // Without this count the loop would pass on an empty list.
    ASSERT_GT(files.size(), 400u) << "hydrogen-drumkits is not installed";
    for (const std::string& path : files)
        ExpectSameAsLibsndfile(path);
}

TEST(ForeignFiles, EveryDepthThatSoxWritesDecodesAsLibsndfileDecodesIt)
{
    const test::TTempFolder folder;
    const auto check = [&](const std::string& encoding, const char* name) {
        // Sox applies format options to the file named after them, so rate, channels and encoding
        // must stand before the path. -R makes its dither repeatable, -n stands for no input file,
        // and the two sines give the channels different content, so that swapped channels show.
        ASSERT_TRUE(RunSox("-R -n -r 48000 -c 2 " + encoding + Quoted(folder / name) + "synth 0.1 sine 300 sine 777"));
        ExpectSameAsLibsndfile(folder / name);
    };
    // The file extension selects the container; each round overwrites the files of the one before.
    for (const char* encoding : {"-b 8", "-b 16", "-b 24", "-b 32"}) {
        check(encoding, "tone.wav");
        check(encoding, "tone.aiff");
    }
    check("-b 32 -e floating-point", "tone.wav");
}

TEST(ForeignFiles, SoxReadsBackWhatWeWrite)
{
    // An odd count gives 8-bit mono an odd number of data bytes, the case in which RIFF wants a
    // pad byte.
    constexpr int Frames = 1001;
    const test::TTempFolder folder;
    const std::vector<float> sound[] = {fixtures::Sine(440, 32000, Frames, 0.9),
                                        fixtures::Sine(99, 32000, Frames, 0.5)};
    // Gain is our code for full scale over sox's divisor: 1.0 is written as 32765 at 16 bits and
    // read back as 32765 / 32768. Step is the largest coding error: half a step of 2^-7 at 8 bits,
    // which rounds to nearest, but a whole step of 2^-15 at 16 bits, which rounds down.
    const struct {
        int Bits;
        float Gain;
        float Step;
    } depths[] = {{8, 127.0f / 128, 0x1p-8f}, {16, 32765.0f / 32768, 0x1p-15f}, {32, 1, 0x1p-23f}};

    for (const auto& depth : depths) {
        for (const int channels : {1, 2}) {
            // Right is set for mono too; the length and the values read back show that only the
            // left channel was written.
            ASSERT_TRUE(SaveAudioFile(folder / "ours.wav", {.Channels = channels,
                                                            .SourceSampleRate = 32000,
                                                            .SampleFrames = Frames,
                                                            .Left = sound[0],
                                                            .Right = sound[1],
                                                            .DestBitDepth = depth.Bits,
                                                            .DestSampleRate = 32000}));
            // A wrong rate or channel count in our header would make sox convert, and so change the length.
            ASSERT_TRUE(RunSox(Quoted(folder / "ours.wav") + "-r 32000 -c " + std::to_string(channels) +
                               Quoted(folder / "back.f32")));
            const std::string raw = folder.Read("back.f32");
            // The .f32 file has no header, so its size is exact: 4 * 1001 = 4004 bytes for mono
            // and 8008 for stereo.
            ASSERT_EQ(raw.size(), sizeof(float) * Frames * static_cast<std::size_t>(channels));
            platform::TByteReader values(platform::AsBytes(raw));
            for (std::size_t i = 0; i < Frames; ++i) {
                for (int channel = 0; channel < channels; ++channel)
                    ASSERT_NEAR(values.Read<float>(), sound[channel][i] * depth.Gain, depth.Step * 1.01f) << depth.Bits;
            }
        }
    }
}

TEST(ForeignFiles, LibsndfileReadsASavedConversionAsTheTonesAtTheNewRate)
{
    constexpr int Frames = 9600;
    const test::TTempFolder folder;
    // One tone low in the band, the other high in it.
    const std::vector<float> left = fixtures::Sine(997, 48000, Frames, 0.5);
    // 19000 Hz is 86 percent of the new Nyquist frequency of 22050 Hz, so it must still pass at
    // full level.
    const std::vector<float> right = fixtures::Sine(19000, 48000, Frames, 0.5);
    ASSERT_TRUE(SaveAudioFile(folder / "converted.wav", {.Channels = 2,
                                                         .SourceSampleRate = 48000,
                                                         .SampleFrames = Frames,
                                                         .Left = left,
                                                         .Right = right,
                                                         .DestBitDepth = 32,
                                                         .DestSampleRate = 44100}));
    test::TReadByLibsndfile theirs;
    ASSERT_TRUE(theirs.Read(folder / "converted.wav"));
    EXPECT_EQ(theirs.Info.samplerate, 44100);
    ASSERT_EQ(theirs.Info.channels, 2);
    // 9600 * 44100 / 48000 = 8820.
    ASSERT_EQ(theirs.Info.frames, 8820);

    const auto idealLeft = fixtures::Sine(997, 44100, 8820, 0.5);
    const auto idealRight = fixtures::Sine(19000, 44100, 8820, 0.5);
    // Away from the abrupt ends, within 24-bit resolution.
    for (std::size_t i = 1500; i < 8820 - 1500; ++i) {
        ASSERT_NEAR(theirs.Interleaved[2 * i], idealLeft[i], 1e-7) << i;
        ASSERT_NEAR(theirs.Interleaved[2 * i + 1], idealRight[i], 1e-7) << i;
    }
}

} // namespace
} // namespace kestu::audio
