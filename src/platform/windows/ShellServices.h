#pragma once

#include "platform/window/WindowSystem.h"

namespace kestu::platform {

/// See `IWindowSystem::Choose`. The process's current folder stays as it was.
std::string RunSystemChooser(const TChooserRequest& request);

/// See `IWindowSystem::RunShell`.
int ExecuteInShell(const TShellRequest& request);

} // namespace kestu::platform
