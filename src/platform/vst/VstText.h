#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kestu::platform {

/// Writes a text into one of the interface's 8-bit fields, cut between two characters to leave room for the terminator.
/// Nothing is written behind the terminator: hosts' buffers are not always as large as they should be.
void WriteVstText(std::string_view text, std::span<char> field);

/// The text of such a field, which need not be terminated.
std::string ReadVstText(std::span<const char> field);

} // namespace kestu::platform
