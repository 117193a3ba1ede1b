#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kestu::platform {

using TBytes = std::vector<std::uint8_t>;
using TByteSpan = std::span<const std::uint8_t>;

/// The same memory seen as bytes; nothing is converted.
inline TByteSpan AsBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// The same memory seen as characters; nothing is converted.
inline std::string_view AsChars(TByteSpan bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace kestu::platform
