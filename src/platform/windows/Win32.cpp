#include "platform/windows/Win32.h"

#include "platform/system/Backend.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"

namespace kestu::platform {

std::wstring Widen(std::string_view text)
{
    const std::u16string units = ToUtf16(text);
    return {units.begin(), units.end()};
}

std::string Narrow(std::wstring_view text)
{
    return FromUtf16(std::u16string(text.begin(), text.end()));
}

std::wstring WidePath(std::string_view path)
{
    // A zero would end the path early and so name another file.
    if (path.find('\0') != path.npos)
        return {};
    constexpr std::size_t LongestPlainPath = MAX_PATH - 13;
    if (path.size() <= LongestPlainPath || RootLength(path) < 3 || path.starts_with(R"(\\?\)"))
        return Widen(path);
    const std::wstring canonical = Widen(CanonicalizePath(path));
    return canonical.starts_with(L'\\') ? LR"(\\?\UNC)" + canonical.substr(1) : LR"(\\?\)" + canonical;
}

std::string SystemErrorText(DWORD error)
{
    wchar_t text[512];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, std::size(text), nullptr);
    return length > 0 ? std::string(Trim(Narrow({text, length}))) : "Error " + std::to_string(error);
}

HMODULE ThisModule()
{
    static const wchar_t anchor = 0;
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, &anchor,
                       &module);
    return module;
}

std::string DecodeLegacyText(std::string_view bytes)
{
    const int size = static_cast<int>(bytes.size());
    std::wstring wide(bytes.size(), L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), size)));
    return Narrow(wide);
}

std::string EncodeInCodePage(std::string_view text)
{
    const std::wstring wide = Widen(text);
    std::string bytes(3 * wide.size(), '\0');
    bytes.resize(
        static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                                     bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}

} // namespace kestu::platform
