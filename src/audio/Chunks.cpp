/*
 * Reads header fields and finds chunks through views of the source, which may be shorter than
 * asked at the end of the file. Both searches start behind the form header and yield a chunk's
 * data position with its claimed size, unchecked. FindChunk steps by those sizes, while
 * ScanForChunk compares bytes and reads a size only at a match.
 */
#include "audio/Chunks.h"

#include <algorithm>

namespace kestu::audio {
namespace {

constexpr unsigned ChunkIdSize = 4;
constexpr unsigned ChunkHeaderSize = 8;
constexpr unsigned FormTypeOffset = 8;
constexpr unsigned FirstChunkPosition = 12;
constexpr std::size_t ScanBlockSize = 4096;

TChunk ChunkAt(IByteSource& source, TByteOrder order, std::uint64_t header)
{
    return {header + ChunkHeaderSize, TFieldReader(source, order, header).U32(ChunkIdSize)};
}

} // namespace

bool TFieldReader::HasId(unsigned offset, std::string_view id) const
{
    const auto bytes = fSource.View(fStart + offset, id.size());
    // The lengths are compared too, so an id cut off by the end of the file does not match.
    return std::equal(bytes.begin(), bytes.end(), id.begin(), id.end());
}

std::uint64_t TFieldReader::Unsigned(unsigned offset, unsigned size) const
{
    const auto bytes = fSource.View(fStart + offset, size);
    std::uint64_t value = 0;
    // The big-endian shift counts from `size`, not from the bytes present: a lone 0x01 of a
    // two-byte field gives 0x0100.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        value |= std::uint64_t{bytes[i]} << (8 * (fOrder == TByteOrder::Little ? i : size - 1 - i));
    return value;
}

bool HasFormHeader(IByteSource& source, std::string_view formId, std::string_view formType)
{
    const TFieldReader header(source, TByteOrder::Little);
    return header.HasId(0, formId) && header.HasId(FormTypeOffset, formType);
}

std::optional<TChunk> FindChunk(IByteSource& source, TByteOrder order, std::string_view id)
{
    // Positions have 64 bits, so that no 32-bit size can wrap the walk or turn it back.
    std::uint64_t position = FirstChunkPosition;
    while (source.BytesFrom(position) >= ChunkHeaderSize) {
        const TChunk chunk = ChunkAt(source, order, position);
        if (TFieldReader(source, order, position).HasId(0, id))
            return chunk;
        // An odd size has a pad byte: data at 20 of size 5 puts the next header at 26.
        position = chunk.Position + chunk.Size + chunk.Size % 2;
    }
    return std::nullopt;
}

std::optional<TChunk> ScanForChunk(IByteSource& source, TByteOrder order, std::string_view id)
{
    // Blocks overlap, so that an id across their border is seen.
    const std::size_t stride = ScanBlockSize - (id.size() - 1);
    for (std::uint64_t start = FirstChunkPosition; start < source.Size(); start += stride) {
        const auto block = source.View(start, ScanBlockSize);
        const auto match = std::search(block.begin(), block.end(), id.begin(), id.end());
        if (match == block.end())
            continue;
        const std::uint64_t header = start + static_cast<std::uint64_t>(match - block.begin());
        // A match too near the end for a whole header is no chunk.
        if (source.BytesFrom(header) >= ChunkHeaderSize)
            return ChunkAt(source, order, header);
    }
    return std::nullopt;
}

} // namespace kestu::audio
