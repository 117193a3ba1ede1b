#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace kestu::shared {

/// An event with any number of handlers, each known by the object that added it. One thread at a time.
template <typename... TArguments>
class TMultiEvent {
public:
    using THandler = std::function<void(TArguments...)>;

    void Add(const void* watcher, THandler handler) { fEntries.push_back({watcher, std::move(handler), ++fLastId}); }

    /// Removes every handler that `watcher` added.
    void Remove(const void* watcher)
    {
        std::erase_if(fEntries, [watcher](const TEntry& entry) { return entry.Watcher == watcher; });
    }

    void Clear() { fEntries.clear(); }

    /// Calls the handlers in the order in which they were added. One that is added or removed meanwhile is not called.
    void TriggerAll(TArguments... arguments) const
    {
        const std::size_t lastId = fLastId;
        for (const TEntry* entry = After(0); entry && entry->Id <= lastId;) {
            const TEntry current = *entry;
            current.Handler(arguments...);
            entry = After(current.Id);
        }
    }

private:
    struct TEntry {
        const void* Watcher;
        THandler Handler;
        std::size_t Id;
    };

    const TEntry* After(std::size_t id) const
    {
        for (const TEntry& entry : fEntries)
            if (entry.Id > id)
                return &entry;
        return nullptr;
    }

    std::vector<TEntry> fEntries;
    std::size_t fLastId = 0;
};

using TNotifyMultiEvent = TMultiEvent<>;

} // namespace kestu::shared
