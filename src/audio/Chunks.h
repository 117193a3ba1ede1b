#pragma once

#include "audio/ByteSource.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// The layout that WAV and AIFF files share: a 12-byte form header, then chunks of a four-letter id,
/// a 32-bit size and data padded to an even length.
namespace kestu::audio {

enum class TByteOrder { Little, Big };

/// Reads header fields at offsets from one position. Bytes beyond the end of the file read as 0.
class TFieldReader {
public:
    TFieldReader(IByteSource& source, TByteOrder order, std::uint64_t start = 0)
        : fSource(source), fOrder(order), fStart(start)
    {}

    std::uint8_t U8(unsigned offset) const { return static_cast<std::uint8_t>(Unsigned(offset, 1)); }
    std::uint16_t U16(unsigned offset) const { return static_cast<std::uint16_t>(Unsigned(offset, 2)); }
    std::uint32_t U32(unsigned offset) const { return static_cast<std::uint32_t>(Unsigned(offset, 4)); }
    std::uint64_t U64(unsigned offset) const { return Unsigned(offset, 8); }
    bool HasId(unsigned offset, std::string_view id) const;

private:
    std::uint64_t Unsigned(unsigned offset, unsigned size) const;

    IByteSource& fSource;
    TByteOrder fOrder;
    std::uint64_t fStart;
};

/// The data of a chunk.
struct TChunk {
    std::uint64_t Position = 0;
    /// As the header claims; the file may hold less.
    std::uint32_t Size = 0;
};

bool HasFormHeader(IByteSource& source, std::string_view formId, std::string_view formType);

/// Walks from chunk to chunk until it meets `id`.
std::optional<TChunk> FindChunk(IByteSource& source, TByteOrder order, std::string_view id);

/// Looks for `id` at every byte position, for files in which a wrong size breaks the walk.
std::optional<TChunk> ScanForChunk(IByteSource& source, TByteOrder order, std::string_view id);

} // namespace kestu::audio
