#pragma once

#include <list>
#include <mutex>
#include <optional>

namespace kestu::shared {

/// Hands messages from any number of threads to others, first in, first out. Nothing is allocated or freed while its
/// lock is held, and finding it empty costs only the lock.
template <class TMessage>
class TThreadSafeMessageQueue {
public:
    void Push(TMessage message)
    {
        std::list<TMessage> node;
        node.push_back(std::move(message));
        const std::scoped_lock lock(fMutex);
        fMessages.splice(fMessages.end(), node);
    }

    /// Takes the oldest message; none when the queue is empty.
    std::optional<TMessage> Pop()
    {
        std::list<TMessage> oldest;
        {
            const std::scoped_lock lock(fMutex);
            if (fMessages.empty())
                return std::nullopt;
            oldest.splice(oldest.end(), fMessages, fMessages.begin());
        }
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

    void PushNode(std::list<TMessage>& node)
    {
        const std::scoped_lock lock(fMutex);
        fMessages.splice(fMessages.end(), node);
    }

    bool Empty()
    {
        const std::scoped_lock lock(fMutex);
        return fMessages.empty();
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
