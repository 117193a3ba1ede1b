/*
 * Converts numbers and text through std::from_chars and std::to_chars. The parsers take off the
 * blanks, sign and prefix that from_chars would refuse, then ParseWhole insists that the rest is
 * used up. The Try functions report failure as an empty optional, and StrToInt turns that into an
 * exception.
 */
#include "platform/system/Numbers.h"

#include "platform/system/Errors.h"
#include "platform/system/Text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace kestu::platform {
namespace {

/// Takes a leading sign off the text, and answers whether it was a minus.
bool TakeSign(std::string_view& text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative;
}

// Runs after TakeSign, so the sign stands before the prefix: "-$10" is -16.
bool TakeHexPrefix(std::string_view& text)
{
    const std::size_t length = text.starts_with('$') ? 1 : SameText(text.substr(0, 2), "0x") ? 2 : 0;
    text.remove_prefix(length);
    return length > 0;
}

// `format` is the base for an integer and a std::chars_format for a double. Empty text, overflow
// and leftovers all give no value: "12a" stops at the "a", short of `last`.
template <typename T, typename TFormat>
std::optional<T> ParseWhole(std::string_view text, TFormat format)
{
    T value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value, format);
    return error == std::errc{} && end == last ? std::optional(value) : std::nullopt;
}

std::string Print(double value, std::chars_format format, int precision)
{
    // The largest double has 309 digits before its point, so sign, point and `precision` decimals
    // fit as well, even in fixed form.
    constexpr std::size_t LongestWholePart = 320;
    std::string text(LongestWholePart + static_cast<std::size_t>(precision), '\0');
    const char* end = std::to_chars(text.data(), text.data() + text.size(), value, format, precision).ptr;
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

} // namespace

int Trunc(double value)
{
    // NaN is caught first because std::clamp would let it through, and casting it or an
    // out-of-range value to int is undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

int Round(double value)
{
    // Worked by hand, because std::nearbyint follows whichever rounding mode the host has set.
    const double below = std::floor(value);
    // 2.5 lies 0.5 above the even 2 and stays 2; 3.5 lies above the odd 3 and becomes 4; -2.5 has
    // the floor -3 and becomes -2. With NaN both comparisons fail, and Trunc makes it 0.
    const double fraction = value - below;
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2) != 0);
    return Trunc(up ? below + 1 : below);
}

std::optional<int> TryStrToInt(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = TakeSign(text);
    const bool hexadecimal = TakeHexPrefix(text);
    // Read unsigned so that "-2147483648" fits: a minus raises the decimal limit by one.
    // "$FFFFFFFF" passes and gives -1.
    const auto magnitude = ParseWhole<std::uint32_t>(text, hexadecimal ? 16 : 10);
    // Hexadecimal digits give all 32 bits, as a colour needs.
    if (!magnitude || (!hexadecimal && *magnitude > std::uint32_t{INT_MAX} + negative))
        return std::nullopt;
    // Negated as unsigned, since 2147483648 has no positive int to negate.
    return static_cast<int>(negative ? 0u - *magnitude : *magnitude);
}

int StrToInt(std::string_view text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw EConvertError("'" + std::string(TruncateUtf8(text, 80)) + "' is not a valid integer value");
}

std::optional<double> TryStrToFloat(std::string_view text, char decimalSeparator)
{
    text = Trim(text);
    const bool negative = TakeSign(text);
    // from_chars accepts a minus itself, so a second one is refused here, or "--5" would read as
    // 5. With "," as separator, "1.5" is refused too instead of passing unconverted.
    if (text.starts_with('-') || (decimalSeparator != '.' && text.find('.') != text.npos))
        return std::nullopt;
    std::string digits(text);
    std::replace(digits.begin(), digits.end(), decimalSeparator, '.');
    const auto value = ParseWhole<double>(digits, std::chars_format::general);
    // from_chars also reads "inf" and "nan".
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<float> TryStrToSingle(std::string_view text, char decimalSeparator)
{
    // From here up, a number rounds to infinity.
    constexpr double TooLarge = 0x1.ffffffp127;
    const auto value = TryStrToFloat(text, decimalSeparator);
    if (!value || std::abs(*value) >= TooLarge)
        return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<bool> TryStrToBool(std::string_view text)
{
    // Numbers may have blanks around them, as TryStrToFloat trims; the words may not.
    if (const auto number = TryStrToFloat(text))
        return *number != 0;
    if (SameText(text, "True") || SameText(text, "False"))
        return SameText(text, "True");
    return std::nullopt;
}

std::string FloatToStr(double value, int digits)
{
    // Also catches -0, which would print as "-0".
    if (value == 0)
        return "0";
    std::string text = UpperCase(Print(value, std::chars_format::general, digits));
    const std::size_t exponent = text.find('E');
    if (exponent == text.npos)
        return text;
    // to_chars pads the exponent and signs it. Passing it through an int turns "9E-05" into "9E-5"
    // and "1E+15" into "1E15".
    return text.substr(0, exponent + 1) + std::to_string(StrToInt(text.substr(exponent + 1)));
}

std::string FloatToStrFixed(double value, int decimals)
{
    std::string text = Print(value, std::chars_format::fixed, decimals);
    // -0.004 with two decimals prints as "-0.00" and loses its sign; "-0.01" holds another digit
    // and keeps it.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == text.npos)
        text.erase(0, 1);
    return text;
}

} // namespace kestu::platform
