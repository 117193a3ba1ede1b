#pragma once

#include "platform/window/Window.h"

#include <span>
#include <stdexcept>
#include <string_view>

namespace kestu::platform {

/// Results of `IWindowSystem::RunShell`.
inline constexpr int ShellFileNotFound = 2;
inline constexpr int ShellAccessDenied = 5;
inline constexpr int ShellOutOfMemory = 8;
inline constexpr int ShellNoAssociation = 31;
inline constexpr int ShellSuccess = 33;

/// What a failed result of `IWindowSystem::RunShell` means, in the words of the system.
struct TShellFailure {
    int Result;
    std::string_view Text;
};
extern const std::span<const TShellFailure> ShellFailures;

class EShowFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Shell actions. None waits for the program that it starts. Interface thread only.

/// False when no browser could be started.
bool OpenUrlInBrowser(std::string_view url);
/// Shows a file in its folder, or opens a folder. Throws `EShowFileException` with the reason when that fails, or a
/// plain error for a result of the shell that has no text.
void ShowFileInExplorer(std::string_view path, TWindowHandle window);
void OpenFileWithProgram(std::string_view fileName, std::string_view program);
/// Opens a file with its associated program, or a folder in the file manager.
void ShellOpenPath(std::string_view path);

} // namespace kestu::platform
