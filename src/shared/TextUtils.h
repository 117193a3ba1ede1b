#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::shared {

inline std::string IntToString(std::int64_t value)
{
    return std::to_string(value);
}

/// With "0" put in front until it is `width` characters long.
std::string ZeroPad(std::string text, int width);
std::string IntToStrZeroPad(int value, int width);

/// Up to 15 significant digits, with "." whatever the locale.
std::string FloatToStrDot(float value);

/// These give `fallback` when the text does not convert.
float SafeStrToFloat(std::string_view text, char decimalSeparator, float fallback);
float SafeStrToFloatDot(std::string_view text, float fallback);
int SafeStrToInt(std::string_view text, int fallback);
bool SafeStrToBool(std::string_view text, bool fallback);

/// Between double quotes; nothing is escaped.
std::string QuoteString(std::string_view text);

/// The parts between the delimiters, the empty ones too: there is always one more part than delimiters.
std::vector<std::string> ExplodeString(char delimiter, std::string_view text);

/// Whether a Perl-compatible pattern matches anywhere in the text.
bool RegexMatches(std::string_view text, std::string_view pattern);

/// These raise std::overflow_error when the value does not fit.
std::int32_t CastToInteger(std::uint32_t value);
std::uint32_t CastToCardinal(std::int32_t value);

} // namespace kestu::shared
