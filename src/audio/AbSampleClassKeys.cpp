// How a sample travels inside a key-value document.

#include "audio/AbSampleClass.h"
#include "audio/ByteSource.h"
#include "audio/FrameDecoder.h"
#include "platform/system/Numbers.h"
#include "shared/Keys.h"

namespace kestu::audio {

using shared::Key;

namespace {

/// These numbers were once written in the number format of the user's country.
float ReadLocalNumber(const shared::TAutoFile& af, const std::string& key)
{
    // A decimal comma becomes a point, so "44100,0" and "44100.0" both give 44100. Text that still
    // does not parse gives 0 and does not fail the load.
    std::string text = af.StringOr(key);
    std::replace(text.begin(), text.end(), ',', '.');
    return platform::TryStrToSingle(text).value_or(0.0f);
}

// The left channel sets the length, so `right` must hold at least as many frames. Left {a, b} and
// right {c, d} become {a, c, b, d}.
std::vector<float> InterleavedFrames(const std::vector<float>& left, const std::vector<float>& right)
{
    std::vector<float> values(2 * left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        values[2 * i] = left[i];
        values[2 * i + 1] = right[i];
    }
    return values;
}

} // namespace

void TAbSampleClass::Save(std::string_view root, shared::TAutoFile& af) const
{
    // Written for an empty sample too, because Load stops at this flag and expects nothing after
    // it.
    af.AddBoolean(Key(root, "Loaded"), fIsValid);
    if (!fIsValid)
        return;
    af.AddString(Key(root, "FileName"), Filename());
    af.AddInteger(Key(root, "SampleLength"), fSampleFrames);
    af.AddInteger(Key(root, "Channels"), fChannelCount);
    af.AddString(Key(root, "SampleName"), SampleName());
    af.AddInteger(Key(root, "LoopStart"), LoopStart());
    af.AddInteger(Key(root, "LoopEnd"), LoopEnd());
    af.AddFloat(Key(root, "SampleRate"), fSampleRate);
    af.AddFloat(Key(root, "BitDepth"), fBitDepth);

    // AddData counts bytes, not values: 100 stereo frames are 200 floats, or 800 bytes.
    const auto addValues = [&](const std::vector<float>& values) {
        af.AddData(Key(root, "SampleData"), values.data(), values.size() * sizeof(float));
    };
    if (fChannelCount == 2)
        addValues(InterleavedFrames(fLeftBuffer, fRightBuffer));
    else
        addValues(fLeftBuffer);
}

void TAbSampleClass::Load(std::string_view root, const shared::TAutoFile& af)
{
    const auto integer = [&](std::string_view name, int value) {
        af.GetInteger(Key(root, name), value);
        return value;
    };
    // Cleared first, so that an early return cannot leave parts of the former sample behind.
    Clear();
    if (!af.BooleanOr(Key(root, "Loaded"), false))
        return;
    SetFilename(af.StringOr(Key(root, "FileName")));
    const int claimedFrames = integer("SampleLength", 0);
    const int channels = integer("Channels", 0);
    if (claimedFrames <= 0 || (channels != 1 && channels != 2))
        return;

    SetSampleName(af.StringOr(Key(root, "SampleName"), "Sample"));
    fLoopStart = integer("LoopStart", 0);
    // The default is the last claimed frame, since frames count from 0: 1000 frames give 999.
    fLoopEnd = integer("LoopEnd", claimedFrames - 1);
    fSampleRate = ReadLocalNumber(af, Key(root, "SampleRate"));
    fBitDepth = ReadLocalNumber(af, Key(root, "BitDepth"));

    platform::TByteSpan bytes;
    if (!af.GetStream(Key(root, "SampleData"), bytes))
        throw std::runtime_error("Cannot load Sample data stream.");
    TMemoryByteSource stream(bytes);
    // The claimed length is only an upper limit. A frame takes 4 bytes in mono and 8 in stereo, so
    // 800 stereo bytes make 100 frames even if 500 are claimed. This comes before the decoding,
    // which uses fSampleFrames and fills the buffers.
    SetSampleFrames(
        FramesHeld(stream, 0, channels * static_cast<int>(sizeof(float)), static_cast<std::uint64_t>(claimedFrames)));
    fChannelCount = channels;
    // Without a single whole frame the decoder is not called and the sample stays invalid. The
    // stream has no header, so decoding starts at byte 0.
    fIsValid = fSampleFrames > 0 &&
               DecodeFrames(stream, {0, fSampleFrames, TValueCoding::Float32}, {channels, fLeftBuffer, fRightBuffer});
}

} // namespace kestu::audio
