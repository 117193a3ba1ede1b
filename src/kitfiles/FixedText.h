#pragma once

#include "platform/system/ByteStreams.h"
#include "platform/system/Text.h"

#include <string>

namespace kestu::kitfiles {

/// Reads a field of `size` bytes that holds 8-bit text up to its first zero byte.
inline std::string ReadFixedText(platform::TByteReader& reader, std::size_t size)
{
    const std::string_view field = reader.ReadChars(size);
    return platform::DecodeStoredText(field.substr(0, field.find('\0')));
}

} // namespace kestu::kitfiles
