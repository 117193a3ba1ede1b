#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/windows/Win32.h"

#include <shlobj.h>

namespace kestu::platform {
namespace {

std::string ShellFolder(int id)
{
    wchar_t path[MAX_PATH]{};
    return SUCCEEDED(SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path)) ? Narrow(path) : "";
}

std::string ReadShellLink(std::string_view path)
{
    TComPtr<IShellLinkW> link;
    TComPtr<IPersistFile> file;
    wchar_t target[MAX_PATH]{};
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, file.PutVoid())) ||
        FAILED(file->Load(Widen(path).c_str(), STGM_READ)) || FAILED(link->GetPath(target, MAX_PATH, nullptr, 0)))
        return {};
    return Narrow(target);
}

} // namespace

std::string GetSpecialFolderPath(TSpecialFolder folder)
{
    switch (folder) {
    case sfTemporary: return ReadFolderVariable("TEMP");
    case sfCommonAppData: return ShellFolder(CSIDL_COMMON_APPDATA);
    case sfHome: return ShellFolder(CSIDL_PROFILE);
    }
    return {};
}

std::string ReadShortcutTarget(std::string_view path)
{
    // The host may have started COM on this thread in either mode, or not at all.
    const bool started = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    std::string target = ReadShellLink(path);
    if (started)
        CoUninitialize();
    return target;
}

} // namespace kestu::platform
