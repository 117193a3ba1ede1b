/*
 * Converts between file paths and a list of "file:" addresses, one to a line. Encoding escapes
 * byte by byte, and decoding drops each line that does not yield an absolute path, so one bad line
 * does not spoil the others.
 */
#include "platform/linux/UriList.h"

#include "platform/system/Text.h"

#include <charconv>

namespace kestu::platform {
namespace {

constexpr std::string_view FileScheme = "file:";

bool StandsUnescaped(char c)
{
    // The slash is among them so that the separators of a path survive.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/-._~").find(c) != std::string_view::npos;
}

std::string UnescapeUri(std::string_view text)
{
    std::string plain;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be hexadecimal: "%41" becomes "A", while in "%4G" the parse stops early
        // and the percent sign is kept as it stands.
        const bool isEscape = text.size() >= 3 && text[0] == '%' &&
                              std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        plain += isEscape ? static_cast<char>(byte) : text[0];
        text.remove_prefix(isEscape ? 3 : 1);
    }
    return plain;
}

/// Takes "file:/path", "file:///path" and "file://host/path".
std::string PathOfUri(std::string_view uri)
{
    if (!SameText(uri.substr(0, FileScheme.size()), FileScheme))
        return {};
    uri.remove_prefix(FileScheme.size());
    if (uri.starts_with("//"))
        uri.remove_prefix(std::min(uri.find('/', 2), uri.size()));
    // Unescaping comes after the host is cut off, so an escaped slash cannot pass for the end of
    // the host. An address with a host but no path is empty by now and is rejected below.
    std::string path = UnescapeUri(uri);
    return path.starts_with('/') && path.find('\0') == std::string::npos ? path : std::string();
}

} // namespace

std::string EncodeUriList(const std::vector<std::string>& paths)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string list;
    for (const std::string& path : paths) {
        list += "file://";
        for (const char c : path) {
            // As a signed char, a byte above 127 would give a negative index. Byte 0xE9 gives
            // digits 14 and 9, "%E9".
            const auto byte = static_cast<unsigned char>(c);
            if (StandsUnescaped(c))
                list += c;
            else
                list += {'%', digits[byte / 16], digits[byte % 16]};
        }
        list += "\r\n";
    }
    return list;
}

std::vector<std::string> DecodeUriList(std::string_view list)
{
    std::vector<std::string> paths;
    // Some programs end the list with a zero byte.
    for (const std::string& line : SplitLines(list.substr(0, list.find('\0'))))
        if (std::string path = PathOfUri(line); !path.empty())
            paths.push_back(std::move(path));
    return paths;
}

} // namespace kestu::platform
