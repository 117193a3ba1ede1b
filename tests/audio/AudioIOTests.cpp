/*
 * Checks how WAVE, AIFF and SND files are recognised, measured and decoded to floats. Each test
 * writes fixture bytes under a name whose extension selects the format, then compares header
 * facts, decoded values or the exact message of a refusal. Reading the header reports problems in
 * its result, and validation returns false with a message, while loading what cannot be decoded
 * throws. Frame counts that a header claims are held against the bytes present.
 */
#include "audio/AudioIO.h"

#include "AudioFixtures.h"
#include "audio/ByteSource.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace kestu::audio {
namespace {

using namespace fixtures;
using namespace testing;

class AudioFileReading : public Test {
protected:
    /// The frames as one interleaved list.
    static std::vector<float> Decoded(const std::string& path)
    {
        // The header comes first, because its frame count sizes the buffers and its channel count
        // picks the loader. A mono file is returned as it is and a stereo one interleaved, so both
        // compare with the order in the file.
        const TAudioFileInfo info = GetAudioFileInfo(path);
        EXPECT_TRUE(info.IsValid && info.IsSupported) << info.ErrorMessage;
        std::vector<float> left(static_cast<std::size_t>(info.SampleFrames));
        if (info.Channels == 1) {
            EXPECT_TRUE(LoadAudioFileMono(path, left));
            return left;
        }
        std::vector<float> right = left;
        EXPECT_TRUE(LoadAudioFileStereo(path, left, right));
        std::vector<float> values;
        for (std::size_t i = 0; i < left.size(); ++i)
            values.insert(values.end(), {left[i], right[i]});
        return values;
    }

    test::TTempFolder fFolder;
};

TEST_F(AudioFileReading, EachEncodingHasItsExactScaleInMonoAndStereo)
{
    // 16-bit AIFF and SND values are divided by 32767.5, so -32768 lands just beyond -1 and 32767
    // just below 1. The 16-bit WAVE case divides by 32768 instead.
    const auto centred = static_cast<float>(1 / 32767.5);
    const std::initializer_list<std::int64_t> ints16 = {-32768, 0, 32767, 258};
    // 66051 is 0x010203. Its three bytes all differ, so a wrong byte order cannot give the right
    // value.
    const std::initializer_list<std::int64_t> ints24 = {-8388608, -66051, 8388607, 66051};
    const std::initializer_list<std::int64_t> ints32 = {INT32_MIN, -256, 1 << 30, 0x01020304};
    const std::vector<float> centred16 = {-32768 * centred, 0, 32767 * centred, 258 * centred};
    // Negative values are divided by 8388608 and positive ones by 8388607, so both ends of the
    // range reach exactly -1 and 1.
    const std::vector<float> scaled24 = {-1, -66051.0f / 8388608, 1, 66051.0f / 8388607};
    // 32-bit integers have one divisor, 2^31, so 1 << 30 gives 0.5 and -256 gives -2^-23.
    const std::vector<float> scaled32 = {-1, -0x1p-23f, 0.5f, 0x01020304p-31f};
    // Floats pass unscaled: -3.5 must not be clipped, nor the denormal 1e-40 flushed to 0.
    const std::vector<float> floats = {-3.5f, 1e-40f, 0.1f, 1};

    // The same four values make four mono frames or two stereo ones. As Decoded interleaves, one
    // expected list serves both.
    for (const int channels : {1, 2}) {
        const auto wave = [=](int tag, int bits, const std::string& data, std::optional<int> sub = {}) {
            return Wave({.Tag = tag, .Channels = channels, .Bits = bits, .Data = data, .SubFormat = sub});
        };
        const auto aiff = [=](int bits, const std::string& data) {
            return Aiff({.Channels = channels, .Bits = bits, .Data = data});
        };
        // 8-bit WAVE is unsigned with silence at 128, while 8-bit AIFF is signed. NaN and
        // infinities become 0. The SND case has bytes after its claimed frames, which must not be
        // decoded.
        const struct {
            const char* Name;
            std::string Bytes;
            std::vector<float> Values;
        } cases[] = {
            {"8.wav", wave(1, 8, Little(1, {0, 128, 255, 64})), {-1, 0, 127.0f / 128, -0.5f}},
            {"16.WAV", wave(1, 16, Little(2, ints16)), {-1, 0, 32767.0f / 32768, 258.0f / 32768}},
            {"24.wav", wave(1, 24, Little(3, ints24)), scaled24},
            {"32.wav", wave(1, 32, Little(4, ints32)), scaled32},
            {"float.wav", wave(3, 32, Floats(floats)), floats},
            {"not-finite.wav", wave(3, 32, Floats({NAN, INFINITY, -INFINITY, 1})), {0, 0, 0, 1}},
            {"extensible-24.wav", wave(0xFFFE, 24, Little(3, ints24), 1), scaled24},
            {"extensible-float.wav", wave(0xFFFE, 32, Floats(floats), 3), floats},
            {"8.aif", aiff(8, Big(1, {-128, 0, 127, -64})), {-1, 0, 127.0f / 128, -0.5f}},
            {"16.aiff", aiff(16, Big(2, ints16)), centred16},
            {"24.aif", aiff(24, Big(3, ints24)), scaled24},
            {"32.aif", aiff(32, Big(4, ints32)), scaled32},
            {"16.snd", Snd(channels, 4 / channels, Little(2, ints16) + "tail"), centred16},
        };
        for (const auto& c : cases)
            EXPECT_EQ(Decoded(fFolder.Write(c.Name, c.Bytes)), c.Values) << c.Name << ", channels " << channels;
    }
}

TEST_F(AudioFileReading, ALongFileArrivesWhole)
{
    // The sine does not repeat within the list, so a block that is skipped or read twice shows.
    // The frame count is odd, which leaves a remainder for any even block size.
    const auto values = Sine(441.3, 44100, 2 * 20001);
    EXPECT_EQ(Decoded(fFolder.Write("long.wav", FloatWave(values, 2))), values);
}

TEST_F(AudioFileReading, Positive24BitValuesEqualATrueDivision)
{
    std::string data;
    std::vector<float> quotients;
    // Three times a power of two is where the quotient lies closest to a tie between two floats.
    for (int base = 3; base < 8388607 - 100; base *= 2) {
        // The last base is 3 * 2^21 = 6291456, so the values stay within the positive 24-bit
        // range. Small bases overlap, which only repeats some values.
        for (int value = base; value < base + 100; ++value) {
            data += Little(3, {value});
            // An int below 2^24 converts to float exactly, so the division is the one place where
            // rounding happens.
            quotients.push_back(static_cast<float>(value) / 8388607);
        }
    }
    EXPECT_EQ(Decoded(fFolder.Write("24.wav", Wave({.Bits = 24, .Data = data}))), quotients);
}

TEST_F(AudioFileReading, TheHeaderIsReported)
{
    const auto facts = [&](const char* name, const std::string& bytes) {
        const TAudioFileInfo i = GetAudioFileInfo(fFolder.Write(name, bytes));
        return std::tuple(i.FileFormat, i.FileFormatEx, i.Channels, i.SampleRate, i.BitDepth, i.SampleFrames);
    };
    // 24 bytes at 2 * 3 bytes a frame are 4 frames.
    EXPECT_THAT(facts("a.wav", Wave({.Channels = 2, .Rate = 96000, .Bits = 24})),
                FieldsAre(afWave, "Wave PCM", 2, 96000, 24, 4));
    // A-Law is named in the report, but its frame count stays 0.
    EXPECT_THAT(facts("a.wav", Wave({.Tag = 6, .Bits = 8})), FieldsAre(afWave, "Wave A-Law", 1, 44100, 8, 0));
    // The rate is rounded to the nearest integer, and a claim of 7 is believed although the data
    // would hold 12.
    EXPECT_THAT(facts("a.aif", Aiff({.Rate = 44100.6, .ClaimedFrames = 7})), FieldsAre(afAiff, "", 1, 44101, 16, 7));
    EXPECT_THAT(facts("a.snd", Snd(2, 1000, std::string(4000, 'x'))), FieldsAre(afSnd, "", 2, 44100, 16, 1000));
}

TEST_F(AudioFileReading, SoundIsFoundBehindOddAndBrokenChunks)
{
    const std::string data = Little(2, {16384});
    // The chunk has an odd size of 7 and a padding byte, and its content starts with the id of the
    // data chunk. Only skipping by size and padding finds the real one.
    const std::string odd = "LIST" + Little(4, {7}) + std::string("datadat\0", 8);
    EXPECT_THAT(Decoded(fFolder.Write("odd.wav", Wave({.Data = data, .BeforeFmt = odd}))), ElementsAre(0.5f));

    // The gaps put the id at odd offsets and across the border of two reads.
    for (const std::size_t gap : {1, 4061, 4062, 4063, 9001}) {
        // The claimed size reaches far beyond the file, so stepping over the chunk fails and the
        // id has to be searched for.
        const std::string broken = "JUNK" + Little(4, {0xFFFFFFF8}) + std::string(gap, 'x');
        EXPECT_THAT(Decoded(fFolder.Write("gap.wav", Wave({.Data = data, .BeforeData = broken}))), ElementsAre(0.5f));
    }
}

TEST_F(AudioFileReading, TheFrameCountIsLimitedToWhatTheFileHolds)
{
    EXPECT_THAT(Decoded(fFolder.Write("a.wav", Wave({.ClaimedSize = 0xFFFFFFFF}))), SizeIs(12));
    // The bytes after the sound chunk must not count, or there would be 14 frames instead of 12.
    EXPECT_THAT(Decoded(fFolder.Write("a.aif", Aiff({.ClaimedFrames = 0xFFFFFFFF}) + "ANNO")), SizeIs(12));
    // The header takes 54 bytes. The 7 left over hold three whole 16-bit frames, and the odd byte
    // is ignored.
    EXPECT_THAT(Decoded(fFolder.Write("cut.aif", Aiff({}).substr(0, 54 + 7))), SizeIs(3));
    EXPECT_EQ(GetAudioFileInfo(fFolder.Write("a.snd", Snd(1, 1 << 30, "123456"))).SampleFrames, 3);
}

TEST_F(AudioFileReading, BufferValuesBeyondTheFileBecomeSilent)
{
    const std::string stereo = Wave({.Channels = 2, .Data = Little(2, {16384, -16384})});
    const std::string mono = Wave({.Data = Little(2, {-8192})});
    // These overloads read from memory and are told the format, as there is no extension to go by.
    TMemoryByteSource stereoSource(platform::AsBytes(stereo)), monoSource(platform::AsBytes(mono));
    // Filled with 7, so a value that the loader leaves untouched cannot pass for silence.
    std::vector<float> left(3, 7.0f), right(3, 7.0f), only(2, 7.0f);
    ASSERT_TRUE(LoadAudioFileStereo(stereoSource, afWave, left, right));
    ASSERT_TRUE(LoadAudioFileMono(monoSource, afWave, only));
    EXPECT_THAT(left, ElementsAre(0.5f, 0, 0));
    EXPECT_THAT(right, ElementsAre(-0.5f, 0, 0));
    EXPECT_THAT(only, ElementsAre(-0.25f, 0));
}

TEST_F(AudioFileReading, ARefusedFileSaysWhy)
{
    // Some cases rest on the order of the checks: rate.wav has a bad rate and three channels, and
    // the rate is reported. In wraps.wav the chunk size plus its 8 header bytes is 2^32, which is
    // 0 in 32 bits. The cut at 42 falls inside the data chunk's header, and the one at 38 right
    // after COMM. An unknown extension and an unknown tag are refused without a message.
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Message;
    } cases[] = {
        {"a.wave", Wave({}), ""},
        {"empty.wav", "", "File appears to be corrupt or not a wave format file."},
        {"misnamed.wav", Aiff({}), "File appears to be corrupt or not a wave format file."},
        {"wraps.wav", Wave({.BeforeFmt = "LIST" + Little(4, {0xFFFFFFF8})}), "The fmt chunk could not be located."},
        {"no-data.wav", Wave({}).substr(0, 42), "The data chunk could not be located."},
        {"a-law.wav", Wave({.Tag = 6}), "Wav file is using A-Law."},
        {"other-tag.wav", Wave({.Tag = 2}), ""},
        {"sub.wav", Wave({.Tag = 0xFFFE, .SubFormat = 6}), "Wav file is of an unknow Wave Extensible type."},
        {"align-0.wav", Wave({.BlockAlign = 0}), "Block align is invalid. (BlockAlign = 0)"},
        {"align-3.wav", Wave({.Channels = 2, .BlockAlign = 3}), "Block align is invalid. (BlockAlign = 3)"},
        {"3.wav", Wave({.Channels = 3}), "Sample contains an unsupported number of channels. (Channels = 3)"},
        {"rate.wav", Wave({.Channels = 3, .Rate = 192001}), "Samplerate is unsupported. (SampleRate = 192001)"},
        {"bits.wav", Wave({.Bits = 72}), "Bitdepth is unsupported. (Bitdepth = 72)"},
        {"0.wav", Wave({.Data = ""}), "Audio file has 0 sampleframes."},
        {"aifc.aif", Aiff({}).replace(8, 4, "AIFC"), "File appears to be corrupt or not a valid AIF format file."},
        {"no-comm.aif", Aiff({}).replace(12, 4, "NAME"), "Exception Error The COMM chunk could not be located."},
        {"comm.aif", Aiff({}).replace(16, 4, Big(4, {16})), "Exception Error Aiff Comm Chunk size is invalid."},
        {"no-ssnd.aif", Aiff({}).substr(0, 38), "Audio file has 0 sampleframes."},
        {"offset.aif", Aiff({.Offset = 4}), "Aiff file is using block-aligned sound data."},
        {"short.snd", "short", "Audio file has 0 sampleframes."},
    };
    for (const auto& c : cases) {
        // The old text must be replaced even where the expected message is empty.
        std::string error = "stale";
        EXPECT_FALSE(ValidateAudioFile(fFolder.Write(c.Name, c.Bytes), error)) << c.Name;
        EXPECT_EQ(error, c.Message) << c.Name;
    }
}

TEST_F(AudioFileReading, ValidationNeedsTheFileAndMayStopAtItsExtension)
{
    std::string error;
    // Passing true stops the check at the extension, but the file still has to exist.
    EXPECT_FALSE(ValidateAudioFile(fFolder / "missing.wav", error, true));
    EXPECT_EQ(error, "File could not be located");
    EXPECT_TRUE(ValidateAudioFile(fFolder.Write("good.wav", Wave({})), error));
    EXPECT_EQ(error, "");
    // Plain text passes here because its content is not read, and the extension matches in upper
    // case too.
    EXPECT_TRUE(IsValidAudioFile(fFolder.Write("text.AIFF", "text"), true));
    EXPECT_FALSE(GetAudioFileInfo(fFolder.MakeFolder("folder.snd")).IsValid);
}

TEST_F(AudioFileReading, WhatCannotBeDecodedThrowsInsteadOfGivingSilence)
{
    // cut.snd claims two stereo frames, or 8 bytes, and holds 7. Loading refuses that, whereas
    // reading the header just lowers the count.
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Message;
    } cases[] = {
        {"64.wav", Wave({.Tag = 3, .Channels = 2, .Bits = 64}), "ERROR: Bitdepth not supported."},
        {"16-float.wav", Wave({.Tag = 3, .Channels = 2}), "ERROR: Bitdepth not supported."},
        {"12.aif", Aiff({.Channels = 2, .Bits = 12}), "ERROR: Bitdepth not supported."},
        {"mu-law.wav", Wave({.Tag = 7, .Channels = 2}),
         "ERROR: Wavefile can not be loaded (error 760). Please contact support."},
        {"cut.snd", Snd(2, 2, "1234567"), "SampleData size not reported correctly. Snd file is invalid."},
        {"mono.wav", Wave({}), "Wavefile isn't stereo."},
        {"mono.aif", Aiff({}), "Aiff file isn't stereo."},
        {"mono.snd", Snd(1, 1, "12"), "Snd file isn't stereo."},
    };
    std::vector<float> left(16);
    std::vector<float> right(16);
    // MessageOf gives an empty string when nothing is thrown, so a load that quietly succeeds
    // fails the comparison.
    for (const auto& c : cases)
        EXPECT_EQ(
            MessageOf([&] { static_cast<void>(LoadAudioFileStereo(fFolder.Write(c.Name, c.Bytes), left, right)); }),
            c.Message);
}

} // namespace
} // namespace kestu::audio
