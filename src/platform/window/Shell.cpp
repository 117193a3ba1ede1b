#include "platform/window/Shell.h"

#include "platform/system/Files.h"
#include "platform/window/WindowSystem.h"

namespace kestu::platform {
namespace {

constexpr struct {
    int Result;
    const char* Text;
} ShellErrors[] = {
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

bool OpenUrlInBrowser(std::string_view url)
{
    return WindowSystem().RunShell({.Action = saBrowse, .Target = std::string(url)}) >= ShellSuccess;
}

void ShowFileInExplorer(std::string_view path, TWindowHandle window)
{
    const bool isFile = FileExists(path);
    if (!isFile && !DirectoryExists(path))
        throw EShowFileException("File/Directory not found.");

    const int result =
        WindowSystem().RunShell({.Action = isFile ? saReveal : saOpen, .Target = std::string(path), .Parent = window});
    if (result >= ShellSuccess)
        return;
    for (const auto& error : ShellErrors)
        if (error.Result == result)
            throw EShowFileException(error.Text);
    throw std::runtime_error("Couldn't show file. Error code = " + std::to_string(result) + ".");
}

void OpenFileWithProgram(std::string_view fileName, std::string_view program)
{
    WindowSystem().RunShell({.Action = saOpenWith, .Target = std::string(fileName), .Program = std::string(program)});
}

void ShellOpenPath(std::string_view path)
{
    WindowSystem().RunShell({.Action = saOpen, .Target = std::string(path)});
}

} // namespace kestu::platform
