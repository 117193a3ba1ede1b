#pragma once

#include "platform/window/WindowSystem.h"

namespace kestu::platform {

/// Starts xdg-open, or the request's program, with an argument list and never through a shell. The new process is no
/// child of the host and shares none of its open files. Answers as `IWindowSystem::RunShell` does.
int Launch(const TShellRequest& request);

} // namespace kestu::platform
