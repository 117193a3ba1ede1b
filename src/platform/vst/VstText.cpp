#include "platform/vst/VstText.h"

#include "platform/system/Text.h"

#include <algorithm>

namespace kestu::platform {

void WriteVstText(std::string_view text, std::span<char> field)
{
    // The stored form is never longer than the UTF-8 one.
    const std::string stored = EncodeStoredText(TruncateUtf8(text, field.size() - 1));
    *std::copy(stored.begin(), stored.end(), field.begin()) = '\0';
}

std::string ReadVstText(std::span<const char> field)
{
    return DecodeStoredText(std::string(field.begin(), std::find(field.begin(), field.end(), '\0')));
}

} // namespace kestu::platform
