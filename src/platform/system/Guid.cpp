#include "platform/system/Guid.h"

#include "platform/system/Errors.h"
#include "platform/system/Text.h"

#include <random>

namespace kestu::platform {
namespace {

constexpr std::string_view GuidForm = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
constexpr std::string_view HexDigits = "0123456789ABCDEF";

constexpr int ShiftOfDigit(std::size_t digit)
{
    return digit % 2 == 0 ? 4 : 0;
}

} // namespace

TGuid TGuidEx::NewGuid()
{
    std::random_device source;
    TGuid guid;
    for (std::uint8_t& byte : guid)
        byte = static_cast<std::uint8_t>(source());
    // The marks of a random GUID: version 4, standard variant.
    guid[6] = static_cast<std::uint8_t>(0x40 | (guid[6] & 0x0F));
    guid[8] = static_cast<std::uint8_t>(0x80 | (guid[8] & 0x3F));
    return guid;
}

std::string TGuidEx::ToString(const TGuid& guid)
{
    std::string text(GuidForm);
    std::size_t digit = 0;
    for (char& c : text) {
        if (c == 'x') {
            c = HexDigits[guid[digit / 2] >> ShiftOfDigit(digit) & 0xF];
            ++digit;
        }
    }
    return text;
}

std::string TGuidEx::ToQuotedString(const TGuid& guid)
{
    return "'" + ToString(guid) + "'";
}

TGuid TGuidEx::FromString(std::string_view text)
{
    const std::string upper = UpperCase(text);
    TGuid guid{};
    std::size_t digit = 0;
    for (const char c : upper) {
        if (const std::size_t value = HexDigits.find(c); value != HexDigits.npos && digit < 2 * guid.size()) {
            guid[digit / 2] |= static_cast<std::uint8_t>(value << ShiftOfDigit(digit));
            ++digit;
        }
    }
    if (ToString(guid) != upper)
        throw EConvertError("'" + std::string(text) + "' is not a valid GUID value");
    return guid;
}

} // namespace kestu::platform
