#pragma once

#include <utility>

namespace kestu::shared {

/// Runs an action when its scope ends by any path: `const TScopeGuard done([&] { fBusy = false; });`
template <typename TAction>
class [[nodiscard]] TScopeGuard {
public:
    explicit TScopeGuard(TAction action) : fAction(std::move(action)) {}
    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;
    ~TScopeGuard() { fAction(); }

private:
    TAction fAction;
};

} // namespace kestu::shared
