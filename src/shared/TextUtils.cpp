/*
 * Wraps the platform's number parsing and patterns in small stateless helpers. A parse that yields
 * no value becomes the caller's fallback, while the two integer casts throw instead.
 */
#include "shared/TextUtils.h"

#include "platform/system/Numbers.h"
#include "platform/system/RegEx.h"

#include <stdexcept>

namespace kestu::shared {

using namespace platform;

std::string ZeroPad(std::string text, int width)
{
    // The signed size lets a negative width compare as smaller, so the subtraction below cannot
    // wrap. Longer text comes back uncut; "7" at width 3 gets 3 - 1 = 2 zeros, "007".
    if (std::ssize(text) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

std::string IntToStrZeroPad(int value, int width)
{
    return ZeroPad(IntToString(value), width);
}

std::string FloatToStrDot(float value)
{
    return FloatToStr(value);
}

float SafeStrToFloat(std::string_view text, char decimalSeparator, float fallback)
{
    return TryStrToSingle(text, decimalSeparator).value_or(fallback);
}

float SafeStrToFloatDot(std::string_view text, float fallback)
{
    return SafeStrToFloat(text, '.', fallback);
}

int SafeStrToInt(std::string_view text, int fallback)
{
    return TryStrToInt(text).value_or(fallback);
}

bool SafeStrToBool(std::string_view text, bool fallback)
{
    return TryStrToBool(text).value_or(fallback);
}

std::string QuoteString(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

std::vector<std::string> ExplodeString(char delimiter, std::string_view text)
{
    // Starting with one empty part makes empty text give one part, and "a,,b" give "a", "" and
    // "b".
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == delimiter)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

bool RegexMatches(std::string_view text, std::string_view pattern)
{
    // The pattern is built anew on each call, which counts in a loop.
    return TRegEx(pattern).Match(text).has_value();
}

std::int32_t CastToInteger(std::uint32_t value)
{
    // 2147483647 still passes; 2147483648 throws.
    if (value > INT32_MAX)
        throw std::overflow_error("Cannot convert type to integer. The result will overflow.");
    return static_cast<std::int32_t>(value);
}

std::uint32_t CastToCardinal(std::int32_t value)
{
    if (value < 0)
        throw std::overflow_error("Cannot convert type to cardinal. The result will overflow.");
    return static_cast<std::uint32_t>(value);
}

} // namespace kestu::shared
