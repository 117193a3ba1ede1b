/*
 * Turns file and web requests into shell requests for the current window system. Only opening a
 * URL and showing a file look at the result; the other two drop it.
 */
#include "platform/window/Shell.h"

#include "platform/system/Files.h"
#include "platform/window/WindowSystem.h"

namespace kestu::platform {

bool OpenUrlInBrowser(std::string_view url)
{
    return WindowSystem().RunShell({.Action = saBrowse, .Target = std::string(url)}) >= ShellSuccess;
}

void ShowFileInExplorer(std::string_view path, TWindowHandle window)
{
    // Decides the action too: a file is revealed in its folder, a folder is opened itself.
    const bool isFile = FileExists(path);
    if (!isFile && !DirectoryExists(path))
        throw EShowFileException("File/Directory not found.");

    const int result =
        WindowSystem().RunShell({.Action = isFile ? saReveal : saOpen, .Target = std::string(path), .Parent = window});
    if (result >= ShellSuccess)
        return;
    for (const TShellFailure& failure : ShellFailures)
        if (failure.Result == result)
            throw EShowFileException(std::string(failure.Text));
    // A result without a listed text gets the base exception type, so a handler for
    // `EShowFileException` alone does not catch it.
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
