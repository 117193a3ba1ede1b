/*
 * Keeps key hooks as weak references to entries that the hook objects own, so destroying a hook is
 * enough to retire it. Keys are offered to the live entries in list order until a handler swallows
 * one.
 */
#include "platform/window/KeyHookList.h"

namespace kestu::platform {

struct TKeyHookList::TEntry {
    TKeyHookHandler Handler;
    TWindowHandle Target = NoWindow;
};

class TKeyHookList::TListedHook final : public IKeyHook {
public:
    void SetTarget(TWindowHandle target) override { Entry->Target = target; }

    std::shared_ptr<TEntry> Entry = std::make_shared<TEntry>();
};

std::unique_ptr<IKeyHook> TKeyHookList::Install(TKeyHookHandler handler)
{
    auto hook = std::make_unique<TListedHook>();
    hook->Entry->Handler = std::move(handler);
    std::erase_if(fEntries, [](const auto& entry) { return entry.expired(); });
    // Inserted in front, which gives the newest hook the first say.
    fEntries.insert(fEntries.begin(), hook->Entry);
    return hook;
}

std::vector<TWindowHandle> TKeyHookList::Targets() const
{
    std::vector<TWindowHandle> targets;
    for (const auto& listed : fEntries)
        if (const auto entry = listed.lock(); entry && entry->Target != NoWindow)
            targets.push_back(entry->Target);
    return targets;
}

bool TKeyHookList::Swallows(TVirtualKey key, bool down, const std::function<bool(TWindowHandle)>& applies) const
{
    if (key == vkNone)
        return false;
    const auto entries = fEntries; // A handler may install or remove hooks.
    for (const auto& listed : entries) {
        // The handler is copied and the entry released before the call. A handler may thus destroy
        // its own hook while it runs, and a hook that it destroys further down the list is found
        // expired and skipped.
        TKeyHookHandler handler;
        if (const auto entry = listed.lock(); entry && entry->Target != NoWindow && applies(entry->Target))
            handler = entry->Handler;
        if (handler && handler(key, down))
            return true;
    }
    return false;
}

} // namespace kestu::platform
