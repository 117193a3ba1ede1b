/*
 * Ends the process at once with a particular exit code, and recognises that code when the same
 * program is run again as a child. The code must be one that the program doesn't otherwise return.
 */
#include "support/SuddenDeath.h"

#include "platform/system/Environment.h"
#include "platform/windows/Win32.h"

namespace kestu::test {
namespace {

constexpr DWORD KilledExitCode = 137;

} // namespace

void KillThisProcess()
{
    for (;;)
        TerminateProcess(GetCurrentProcess(), KilledExitCode);
}

bool IsKilledWhenRunWith(const std::string& argument)
{
    // CreateProcessW may write into this text, so it needs a buffer of its own. Only the path is
    // quoted, so an argument with blanks would arrive as several.
    std::wstring command = platform::Widen("\"" + platform::GetHostExePath() + "\" " + argument);
    STARTUPINFOW start{.cb = sizeof start};
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &start,
                        &child))
        return false;
    DWORD code = 0;
    WaitForSingleObject(child.hProcess, INFINITE);
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return code == KilledExitCode;
}

} // namespace kestu::test
