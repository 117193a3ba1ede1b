#include "platform/linux/Launcher.h"

#include "platform/system/Paths.h"
#include "platform/window/Shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace kestu::platform {
namespace {

/// A clean start: a session of its own, no signal blocked or ignored, and only the standard streams.
struct TSpawnSettings {
    TSpawnSettings()
    {
        sigset_t signals;
        posix_spawnattr_init(&Attributes);
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&Attributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&Attributes, &signals);
        posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_init(&Files);
        posix_spawn_file_actions_addclosefrom_np(&Files, STDERR_FILENO + 1);
    }
    TSpawnSettings(const TSpawnSettings&) = delete;
    TSpawnSettings& operator=(const TSpawnSettings&) = delete;
    ~TSpawnSettings()
    {
        posix_spawn_file_actions_destroy(&Files);
        posix_spawnattr_destroy(&Attributes);
    }

    posix_spawnattr_t Attributes{};
    posix_spawn_file_actions_t Files{};
};

/// A go-between starts the program and ends at once, so that nobody has to wait for the program. It shares our memory,
/// because copying that of a host would stall the audio.
[[gnu::noinline]] pid_t StartGoBetween(const TSpawnSettings& settings, char* const* arguments)
{
    // NOLINTBEGIN(clang-analyzer-security.insecureAPI.vfork,clang-analyzer-unix.Vfork)
    const pid_t goBetween = vfork();
    if (goBetween == 0)
        _exit(posix_spawnp(nullptr, arguments[0], &settings.Files, &settings.Attributes, arguments, environ));
    // NOLINTEND(clang-analyzer-security.insecureAPI.vfork,clang-analyzer-unix.Vfork)
    return goBetween;
}

/// Answers 0 or an error number.
int SpawnDetached(std::string program, std::string argument)
{
    const TSpawnSettings settings;
    char* const arguments[] = {program.data(), argument.data(), nullptr};

    // None of the host's signal handlers may run in the go-between.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t goBetween = StartGoBetween(settings, arguments);
    int status = 0;
    if (goBetween > 0)
        waitpid(goBetween, &status, 0);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return goBetween < 0 ? ENOMEM : WEXITSTATUS(status);
}

} // namespace

int Launch(const TShellRequest& request)
{
    // No file manager is asked to select a file in the same way as another, so its folder is opened.
    std::string target = request.Action == saReveal ? ExtractFileDir(request.Target) : request.Target;
    if (target.starts_with('-'))
        target.insert(0, "./");

    const bool hasProgram = request.Action == saOpenWith;
    switch (SpawnDetached(hasProgram ? request.Program : "xdg-open", target)) {
    case 0: return ShellSuccess;
    case EACCES: return ShellAccessDenied;
    case ENOMEM: return ShellOutOfMemory;
    default: return hasProgram ? ShellFileNotFound : ShellNoAssociation;
    }
}

namespace {

/// What `Launch` answers, told as it happens here: folders and files are opened by xdg-open, which picks the program.
constexpr TShellFailure LinuxShellFailures[] = {
    {ShellFileNotFound, "The program was not found."},
    {ShellAccessDenied, "The program may not be started: permission denied."},
    {ShellOutOfMemory, "There was not enough memory to start the program."},
    {ShellNoAssociation, "No program to open folders and files was found: xdg-open, of the package xdg-utils, could "
                         "not be started."},
};

} // namespace

const std::span<const TShellFailure> ShellFailures = LinuxShellFailures;

} // namespace kestu::platform
