#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Inside the program all text is UTF-8. Nothing here depends on the process's locale.
namespace kestu::platform {

/// These three know only the letters A to Z, as keys, extensions and keywords need.
std::string LowerCase(std::string_view text);
std::string UpperCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

/// Lowers accented Latin, Greek and Cyrillic letters too, as names that people chose need.
std::string FoldCase(std::string_view text);

/// Where `part` first stands in `text`, the case of A to Z ignored; npos when nowhere.
std::size_t FindIgnoringCase(std::string_view text, std::string_view part);

/// Without leading and trailing blanks and control characters.
std::string_view Trim(std::string_view text);

/// The lines of a text that ends them with CR LF, CR or LF. A line end at the very end starts no further line.
std::vector<std::string> SplitLines(std::string_view text);

/// Each line followed by `lineEnd`.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view lineEnd = "\r\n");

bool IsValidUtf8(std::string_view bytes);

/// A byte that belongs to no character becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

/// The longest start of `text` that takes at most `maxBytes` and ends on a whole character.
std::string_view TruncateUtf8(std::string_view text, std::size_t maxBytes);

/// Reads stored 8-bit text: as UTF-8 when it is valid UTF-8, else in the legacy code page.
std::string DecodeStoredText(std::string_view bytes);

/// The 8-bit form in which this system stores a text. DecodeStoredText gives it back whole.
std::string EncodeStoredText(std::string_view text);

/// Reads the content of a text file: by its UTF-8 or UTF-16 byte-order mark when it has one, else as stored text.
std::string DecodeTextFile(std::string_view bytes);

/// Reads text in the legacy code page: the system's on Windows, 1252 elsewhere.
std::string DecodeLegacyText(std::string_view bytes);

} // namespace kestu::platform
