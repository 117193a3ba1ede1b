#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Conversions between numbers and text, and the holding of numbers within limits. None depends on the process's
/// locale: the decimal separator is ".".
namespace kestu::platform {

/// Like std::clamp, but what is not a number becomes `low`, and so does -0 for a `low` of 0.
constexpr float Clamp(float value, float low, float high)
{
    return value > low ? (value < high ? value : high) : low;
}

/// Held within 0..1; what is not a number gives 0.
constexpr float ClampToUnit(float value)
{
    return Clamp(value, 0, 1);
}

/// The nearest integer, halves to the even one. A value beyond an int gives the nearest int, and NaN gives 0.
int Round(double value);

/// The integer towards zero, held within an int in the same way.
int Trunc(double value);

/// Accepts leading blanks, a sign, and decimal digits or hexadecimal ones behind "$" or "0x". Nothing may follow.
std::optional<int> TryStrToInt(std::string_view text);

/// Raises EConvertError where TryStrToInt has no answer.
int StrToInt(std::string_view text);

/// Accepts blanks on either side, a sign, a fraction and an exponent. The result is always finite.
std::optional<double> TryStrToFloat(std::string_view text, char decimalSeparator = '.');

/// As TryStrToFloat, but a number too large for single precision has no answer either.
std::optional<float> TryStrToSingle(std::string_view text, char decimalSeparator = '.');

/// Accepts "True" and "False" in any letter case, and any number: only 0 is false.
std::optional<bool> TryStrToBool(std::string_view text);

/// The shortest form of up to `digits` significant digits: "0.5", "1", "0.300000011920929", "9E-5", "1E15".
std::string FloatToStr(double value, int digits = 15);

/// With exactly `decimals` decimals: "0.5000". A value that rounds to zero carries no sign.
std::string FloatToStrFixed(double value, int decimals);

} // namespace kestu::platform
