#include "platform/system/Environment.h"
#include "platform/system/Paths.h"
#include "platform/window/Shell.h"
#include "platform/windows/ComObject.h"
#include "platform/windows/ShellServices.h"

#include <shellapi.h>

#include <algorithm>

namespace kestu::platform {
namespace {

int ShellOpen(const TShellRequest& request, std::string_view file, std::string_view parameters, int show)
{
    const TOleScope ole;
    const std::wstring wideParameters = Widen(parameters);
    const HINSTANCE result = ShellExecuteW(reinterpret_cast<HWND>(request.Parent), L"open", Widen(file).c_str(),
                                           parameters.empty() ? nullptr : wideParameters.c_str(), nullptr, show);
    return static_cast<int>(std::min<std::uintptr_t>(reinterpret_cast<std::uintptr_t>(result), ShellSuccess));
}

std::string HtmlOpenCommand()
{
    try {
        return std::get<std::string>(ReadRegistryValue(rrClassesRoot, "htmlfile\\shell\\open\\command", ""));
    } catch (const std::exception&) {
        return {};
    }
}

int OpenInBrowser(const TShellRequest& request)
{
    const std::string command = HtmlOpenCommand();
    if (command.empty())
        return ShellNoAssociation;
    const std::size_t opening = command.find('"');
    const std::size_t closing = command.find('"', opening + 1);
    if (closing != std::string::npos &&
        ShellOpen(request, command.substr(opening + 1, closing - opening - 1), request.Target, SW_SHOW) >= ShellSuccess)
        return ShellSuccess;
    // The command names no program between quotes, or one that is no longer installed.
    return ShellOpen(request, request.Target, {}, SW_SHOW);
}

/// By its full path, so that a file of the same name in the host's current folder is never taken for it.
std::string ExplorerPath()
{
    wchar_t folder[MAX_PATH]{};
    GetSystemWindowsDirectoryW(folder, MAX_PATH);
    return JoinPath(Narrow(folder), "explorer.exe");
}

} // namespace

int ExecuteInShell(const TShellRequest& request)
{
    // No file has a quote in its name, but a name read from a kit might, to smuggle in arguments.
    if (request.Target.find('"') != std::string::npos)
        return ShellFileNotFound;
    const std::string quoted = '"' + request.Target + '"';
    switch (request.Action) {
    case saOpenWith: return ShellOpen(request, request.Program, quoted, SW_SHOWNORMAL);
    case saReveal: return ShellOpen(request, ExplorerPath(), "/select, " + quoted, SW_SHOWNORMAL);
    case saBrowse: return OpenInBrowser(request);
    default: return ShellOpen(request, request.Target, {}, SW_SHOWNORMAL);
    }
}

namespace {

/// The shell's own texts for what opening a file answers.
constexpr TShellFailure WindowsShellFailures[] = {
    {0, "The operating system is out of memory or resources."},
    {2, "The specified file was not found."},
    {3, "The specified path was not found."},
    {5, "The operating system denied access to the specified file."},
    {8, "There was not enough memory to complete the operation."},
    {11, "The .exe file is invalid (non-Win32 .exe or error in .exe image)."},
    {26, "A sharing violation occurred."},
    {27, "The file name association is incomplete or invalid."},
    {28, "The DDE transaction could not be completed because the request timed out."},
    {29, "The DDE transaction failed."},
    {30, "The DDE transaction could not be completed because other DDE transactions were being processed."},
    {31, "There is no application associated with the given file name extension. This error will also be returned if "
         "you attempt to print a file that is not printable."},
    {32, "The specified DLL was not found."},
};

} // namespace

const std::span<const TShellFailure> ShellFailures = WindowsShellFailures;

} // namespace kestu::platform
