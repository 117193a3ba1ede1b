/*
 * Reads a kit from its bytes: the volume and pan of each pad at fixed offsets, then the samples
 * one after another, each with its name, packed info and data. LoadFromFile checks the signature
 * first and replaces the kit it holds only after the whole new one has been read.
 */
#include "kitfiles/Sr202File.h"

#include "kitfiles/FixedText.h"
#include "kitfiles/KitFileError.h"
#include "kitfiles/PadLimits.h"
#include "platform/system/Errors.h"
#include "platform/system/Files.h"

namespace kestu::kitfiles {

using namespace platform;

namespace {

constexpr std::string_view Sr202Signature = "sr202_01";
constexpr std::size_t Sr202MixerOffset = 96;
constexpr std::size_t Sr202MixerSize = 104;
constexpr std::size_t Sr202SamplesOffset = 1752;
constexpr std::size_t Sr202NameSize = 256;
constexpr std::size_t Sr202InfoSize = 21;

void ReadSr202Sample(TByteReader& reader, TSr202DrumPad& pad)
{
    pad.SampleName = ReadFixedText(reader, Sr202NameSize);
    pad.SampleInfo = UnpackSampleInfo(reader.ReadBytes(Sr202InfoSize));
    const TSampleInfo& info = pad.SampleInfo;

    // The data is taken even when it is not kept, because the next pad's record starts right
    // behind it. The product is computed in 64 bits, as a 32-bit frame count times channels and
    // bytes could overflow.
    TByteReader values(reader.ReadBytes(std::uint64_t{info.SampleFrames} * info.ChannelCount * sizeof(std::int16_t)));
    if (info.ChannelCount != 1 || info.SampleFrames == 0)
        return;
    if (info.SampleRate < LowestSampleRate)
        throw EDamagedFile();
    pad.SampleData.resize(info.SampleFrames);
    for (std::int16_t& value : pad.SampleData)
        value = values.Read<std::int16_t>();
}

TSr202DrumKit ReadSr202Kit(TByteSpan bytes)
{
    TSr202DrumKit kit;
    TByteReader reader(bytes);
    for (std::size_t i = 0; i < kit.DrumPad.size(); ++i) {
        // The mixer records are 104 bytes apart, so pad 0 is read at 96 and pad 1 at 200.
        reader.Seek(Sr202MixerOffset + i * Sr202MixerSize);
        kit.DrumPad[i].Volume = reader.Read<float>();
        kit.DrumPad[i].Pan = reader.Read<float>();
    }
    reader.Seek(Sr202SamplesOffset);
    for (TSr202DrumPad& pad : kit.DrumPad)
        ReadSr202Sample(reader, pad);
    return kit;
}

} // namespace

void TSr202File::LoadFromFile(const std::string& fileName)
{
    if (!IsSr202File(fileName))
        throw EDamagedFile();
    try {
        fDrumKitData = ReadSr202Kit(ReadFileBytes(fileName));
    } catch (const EReadError&) {
        // Reading past the end of a short file thus gives callers the same error as a wrong
        // signature.
        throw EDamagedFile();
    }
}

bool IsSr202File(const std::string& fileName)
{
    return SameText(AsChars(ReadFileBytes(fileName, Sr202Signature.size())), Sr202Signature);
}

TSampleInfo UnpackSampleInfo(TByteSpan bytes)
{
    TByteReader reader(bytes);
    // Braces evaluate their initialisers from left to right, so the order of these reads is the
    // byte order in the file.
    return {.SampleRate = reader.Read<std::uint16_t>(),
            .BitDepth = reader.Read<std::uint8_t>(),
            .ChannelCount = reader.Read<std::uint8_t>(),
            .SampleFrames = reader.Read<std::uint32_t>(),
            .MidiUnityNote = reader.Read<std::uint8_t>(),
            .LoopStart = reader.Read<std::uint32_t>(),
            .LoopEnd = reader.Read<std::uint32_t>(),
            .LoopType = reader.Read<std::uint32_t>()};
}

} // namespace kestu::kitfiles
