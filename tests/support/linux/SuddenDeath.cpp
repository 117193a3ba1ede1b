/*
 * Ends the process with SIGKILL, which cannot be caught, and recognises that end in a second run
 * of the same executable by its wait status. The child's standard output is discarded.
 */
#include "support/SuddenDeath.h"

#include "platform/system/Environment.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace kestu::test {

void KillThisProcess()
{
    for (;;)
        kill(getpid(), SIGKILL);
}

bool IsKilledWhenRunWith(const std::string& argument)
{
    std::string program = platform::GetHostExePath();
    std::string text = argument;
    char* const arguments[] = {program.data(), text.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // If the child cannot be started, this stays 0, which reads as a normal exit, so the answer is
    // false.
    int status = 0;
    if (posix_spawn(&child, "/proc/self/exe", &quiet, nullptr, arguments, environ) == 0)
        waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&quiet);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace kestu::test
