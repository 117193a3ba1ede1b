#pragma once

#include "platform/window/WindowSystem.h"

namespace kestu::platform {

/// The key hooks of a window system that keeps its own. A hook may outlive the list.
class TKeyHookList {
public:
    std::unique_ptr<IKeyHook> Install(TKeyHookHandler handler);
    std::vector<TWindowHandle> Targets() const;
    /// Offers the key to the hooks whose target `applies`, newest first, and answers whether one swallowed it.
    bool Swallows(TVirtualKey key, bool down, const std::function<bool(TWindowHandle target)>& applies) const;

private:
    struct TEntry;
    class TListedHook;

    std::vector<std::weak_ptr<TEntry>> fEntries;
};

} // namespace kestu::platform
