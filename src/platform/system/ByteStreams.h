#pragma once

#include "platform/system/Bytes.h"
#include "platform/system/Errors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>

namespace kestu::platform {

static_assert(std::endian::native == std::endian::little);

/// Walks through bytes that are not trusted. Any read or move past their end raises EReadError.
class TByteReader {
public:
    explicit TByteReader(TByteSpan bytes) : fBytes(bytes) {}

    std::size_t Position() const { return fPosition; }
    std::size_t Remaining() const { return fBytes.size() - fPosition; }

    void Seek(std::uint64_t position)
    {
        if (position > fBytes.size())
            throw EReadError();
        fPosition = static_cast<std::size_t>(position);
    }

    /// The next bytes, in place.
    TByteSpan ReadBytes(std::uint64_t count)
    {
        if (count > Remaining())
            throw EReadError();
        const TByteSpan run = fBytes.subspan(fPosition, static_cast<std::size_t>(count));
        fPosition += run.size();
        return run;
    }

    std::string_view ReadChars(std::uint64_t count) { return AsChars(ReadBytes(count)); }

    /// A little-endian number.
    template <typename T>
    T Read()
    {
        return std::bit_cast<T>(ReadArray<T>());
    }

private:
    template <typename T>
    std::array<std::uint8_t, sizeof(T)> ReadArray()
    {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        std::array<std::uint8_t, sizeof(T)> bytes{};
        std::copy_n(ReadBytes(sizeof(T)).begin(), sizeof(T), bytes.begin());
        return bytes;
    }

    TByteSpan fBytes;
    std::size_t fPosition = 0;
};

inline void AppendBytes(TBytes& to, TByteSpan bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

inline void AppendChars(TBytes& to, std::string_view text)
{
    AppendBytes(to, AsBytes(text));
}

/// Appends a little-endian number of exactly the named type: AppendNumber<std::int32_t>(bytes, count).
template <typename T>
void AppendNumber(TBytes& to, std::type_identity_t<T> value)
{
    AppendBytes(to, std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value));
}

} // namespace kestu::platform
