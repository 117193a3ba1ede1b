#pragma once

#include "platform/system/Bytes.h"

#include <string>
#include <variant>

/// What the system tells of the process, the user and itself.
namespace kestu::platform {

/// Empty when the variable is not set.
std::string ReadEnvironmentVariable(std::string_view name);
/// The folder that a variable names. Empty also when it names one relative to the current folder, which is the
/// host's and may be anywhere.
std::string ReadFolderVariable(std::string_view name);

enum TSpecialFolder {
    sfTemporary,
    sfCommonAppData,
    sfHome,
};

/// Empty when the system cannot tell.
std::string GetSpecialFolderPath(TSpecialFolder folder);

enum TRegistryRoot { rrClassesRoot, rrCurrentUser, rrLocalMachine };

using TRegistryValue = std::variant<std::string, std::int32_t, TBytes>;

/// Raises std::runtime_error with the system's text when the key or the value is missing, as on Linux it always is.
TRegistryValue ReadRegistryValue(TRegistryRoot root, std::string_view key, std::string_view name);

/// The full path of the module that holds this code: the plug-in, or a test program. Empty when it cannot be had.
std::string GetPluginPath();

/// Keeps in the process the libraries that come with the module and would lose memory each time that they went with
/// it: the next load finds them as they were. The module calls it at its first use.
void KeepLibrariesResident();

/// The full path of the process's program.
std::string GetHostExePath();
/// That program's file version; empty when it has none, as on Linux.
std::string GetHostExeVersionText();

/// Facts of the user's locale, each "default" when the locale cannot tell. They are for reports only.
std::string GetLocaleLanguageName();
std::string GetLocaleCountryName();
std::string GetLocaleDecimalSeparator();
std::string GetLocaleThousandSeparator();

/// The running system as a report names it: "Windows 7", "Linux 6.1.0".
std::string GetSystemVersionName();

/// False only on a Windows that is older than Vista, and so lacks the newer file dialogs.
bool IsVistaOrLater();

/// The local date and time as "2024-01-31 23:59:59".
std::string GetLocalTimeText();

/// The system that this module was built for: "Windows" or "Linux".
extern const std::string_view SystemName;

/// The extension of program files with its dot; empty where they have none.
extern const std::string_view ProgramExtension;

/// Sends a line to the debugger, or on Linux to standard error when KESTU_DEBUG is set.
void DebugOutput(std::string_view text);

} // namespace kestu::platform
