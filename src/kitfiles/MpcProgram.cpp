/*
 * Reads the first bank of an MPC1000 program: for each pad the sample files found beside the
 * program, then its volume and balance. The header is checked first, and then each pad is cut out
 * as a record of fixed size, within which offsets are counted from the record's start.
 */
#include "kitfiles/MpcProgram.h"

#include "kitfiles/FixedText.h"
#include "kitfiles/KitFileError.h"
#include "kitfiles/StoredFile.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

namespace kestu::kitfiles {

using namespace platform;

namespace {

constexpr std::string_view MpcSignature = "MPC1000 PGM 1.00";
constexpr std::size_t MpcSignatureOffset = 4;
constexpr std::size_t MpcHeaderSize = 24;
constexpr std::size_t MpcPadSize = 164;
// Comes to 24 + 64 * 164 = 10520 bytes. All 64 pads must be there, though only the first bank is
// read.
constexpr std::size_t MpcProgramSize = MpcHeaderSize + 64 * MpcPadSize;

constexpr std::size_t MpcSlotCount = 4;
constexpr std::size_t MpcSlotSize = 24;
constexpr std::size_t MpcSampleNameSize = 16;
constexpr std::size_t MpcMixerOffset = 143;

float ReadPercent(TByteReader& reader)
{
    // A stored 50 becomes 0.5. Nothing is clamped, so 255 gives 2.55.
    return static_cast<float>(reader.Read<std::uint8_t>() * 0.01);
}

TMpcPad ReadMpcPad(TByteSpan record, const std::string& folder)
{
    TMpcPad pad;
    TByteReader reader(record);
    for (std::size_t slot = 0; slot < MpcSlotCount; ++slot) {
        // The name fills only 16 of a slot's 24 bytes, hence a seek for each slot.
        reader.Seek(slot * MpcSlotSize);
        const std::string stem = folder + ReadFixedText(reader, MpcSampleNameSize);
        // When both files exist both are added, the ".wav" first.
        for (const char* extension : {".wav", ".snd"})
            if (const auto file = FindStoredFile(stem + extension))
                pad.SampleFiles.push_back(*file);
    }
    reader.Seek(MpcMixerOffset);
    pad.Volume = ReadPercent(reader);
    pad.Balance = ReadPercent(reader);
    return pad;
}

} // namespace

TMpcProgram ReadMpcProgramPads(const std::string& fileName)
{
    const TBytes bytes = ReadFileBytes(fileName, MpcProgramSize);
    // The size test must come first, as substr raises when its offset lies past the end.
    if (bytes.size() < MpcProgramSize || !AsChars(bytes).substr(MpcSignatureOffset).starts_with(MpcSignature))
        throw EDamagedFile();

    TByteReader reader(bytes);
    reader.Seek(MpcHeaderSize);
    TMpcProgram program;
    for (TMpcPad& pad : program)
        pad = ReadMpcPad(reader.ReadBytes(MpcPadSize), ExtractFilePath(fileName));
    return program;
}

} // namespace kestu::kitfiles
