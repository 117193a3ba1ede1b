/*
 * Starts a program with its standard output on a pipe and collects what it writes. Read is the one
 * place that takes bytes from the pipe, and Output and FirstLine both add to the same text through
 * it. Stop ends the program, reaps it and closes the pipe, and may be called repeatedly.
 */
#include "support/linux/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace kestu::test {

TChildProcess::TChildProcess(std::vector<std::string> arguments) : fProgram(arguments.at(0))
{
    std::vector<char*> pointers;
    pointers.reserve(arguments.size() + 1);
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    int ends[2];
    // Both ends close on exec, so other programs don't inherit them. The copy that dup2 makes
    // lacks that flag and survives as standard output.
    if (pipe2(ends, O_CLOEXEC) != 0 || (fId = fork()) < 0)
        throw std::runtime_error("Cannot start " + fProgram);
    if (fId == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(ends[1], STDOUT_FILENO);
        execvp(pointers[0], pointers.data());
        _exit(1);
    }
    // While this process held the writing end open, the pipe would never report its end, and
    // FirstLine would wait its full minute for a program that had already died.
    close(ends[1]);
    fPipe = ends[0];
}

bool TChildProcess::Read(int milliseconds)
{
    pollfd input{fPipe, POLLIN, 0};
    char buffer[4096];
    const auto count = poll(&input, 1, milliseconds) > 0 ? read(fPipe, buffer, sizeof buffer) : 0;
    if (count > 0)
        fOutput.append(buffer, static_cast<std::size_t>(count));
    return count > 0;
}

const std::string& TChildProcess::Output()
{
    while (Read(0)) {
    }
    return fOutput;
}

std::string TChildProcess::FirstLine()
{
    constexpr int patience = 60'000;
    while (fOutput.find('\n') == std::string::npos)
        if (!Read(patience))
            throw std::runtime_error(fProgram + " did not start");
    return fOutput.substr(0, fOutput.find('\n'));
}

bool TChildProcess::HasEnded()
{
    // The id is cleared once the child is reaped, because the system may give it to another
    // process that Stop would then signal.
    if (fId != 0 && waitpid(fId, nullptr, WNOHANG) != 0)
        fId = 0;
    return fId == 0;
}

void TChildProcess::Stop()
{
    if (!HasEnded()) {
        kill(fId, SIGTERM);
        waitpid(fId, nullptr, 0);
        fId = 0;
    }
    if (fPipe >= 0)
        close(fPipe);
    fPipe = -1;
}

} // namespace kestu::test
