#pragma once

#include <list>
#include <mutex>
#include <optional>

namespace kestu::shared {

/// Hands messages from any number of threads to others, first in, first out. Pushing, popping and clearing allocate
/// and free outside its lock, and finding it empty costs only the lock. The Try operations never wait for the lock, so
/// the audio thread may use them.
template <class TMessage>
class TThreadSafeMessageQueue {
public:
    void Push(TMessage message)
    {
        std::list<TMessage> node;
        node.push_back(std::move(message));
        PushNode(node);
    }

    /// Takes the oldest message; none when the queue is empty.
    std::optional<TMessage> Pop()
    {
        std::list<TMessage> oldest = PopNode();
        if (oldest.empty())
            return std::nullopt;
        return std::move(oldest.front());
    }

    /// Takes the oldest message in the node that held it; an empty list when the queue is empty. Handing the node on
    /// to PushNode, of this queue or another, allocates and frees nothing, so the audio thread may pass messages back.
    std::list<TMessage> PopNode()
    {
        std::list<TMessage> oldest;
        const std::scoped_lock lock(fMutex);
        if (!fMessages.empty())
            oldest.splice(oldest.end(), fMessages, fMessages.begin());
        return oldest;
    }

    /// The same, but an empty list also when another thread holds the lock.
    std::list<TMessage> TryPopNode()
    {
        std::list<TMessage> oldest;
        const std::unique_lock lock(fMutex, std::try_to_lock);
        if (lock.owns_lock() && !fMessages.empty())
            oldest.splice(oldest.end(), fMessages, fMessages.begin());
        return oldest;
    }

    /// Appends all the messages of `nodes`, which is left empty.
    void PushNode(std::list<TMessage>& nodes)
    {
        const std::scoped_lock lock(fMutex);
        fMessages.splice(fMessages.end(), nodes);
    }

    /// The same, unless another thread holds the lock: then `nodes` keeps its messages and the answer is false.
    bool TryPushNode(std::list<TMessage>& nodes)
    {
        const std::unique_lock lock(fMutex, std::try_to_lock);
        if (!lock.owns_lock())
            return false;
        fMessages.splice(fMessages.end(), nodes);
        return true;
    }

    /// Shows `visit` the messages from the newest to the oldest, until it answers true; answers whether it did. It
    /// runs under the lock, so it must be short; it may change the messages in place.
    template <typename TVisit>
    bool FindNewest(TVisit visit)
    {
        const std::scoped_lock lock(fMutex);
        for (auto message = fMessages.rbegin(); message != fMessages.rend(); ++message)
            if (visit(*message))
                return true;
        return false;
    }

    bool Empty()
    {
        const std::scoped_lock lock(fMutex);
        return fMessages.empty();
    }

    std::size_t Size()
    {
        const std::scoped_lock lock(fMutex);
        return fMessages.size();
    }

    void Clear()
    {
        std::list<TMessage> discarded;
        const std::scoped_lock lock(fMutex);
        discarded.swap(fMessages);
    }

private:
    std::mutex fMutex;
    std::list<TMessage> fMessages;
};

} // namespace kestu::shared
