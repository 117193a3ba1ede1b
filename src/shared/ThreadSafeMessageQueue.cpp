/*
 * Moves whole list nodes by splicing, so that the lock covers little more than a relinking of
 * pointers.
 */
#include "shared/ThreadSafeMessageQueue.h"

namespace kestu::shared {

void TThreadSafeMessageQueue::Push(int messageID, int value1, int value2, std::string text)
{
    std::list<TMessageData> message;
    message.push_back({messageID, value1, value2, std::move(text)});
    const std::scoped_lock lock(fMutex);
    fMessages.splice(fMessages.end(), message);
}

bool TThreadSafeMessageQueue::Pop(TMessageData& message)
{
    // Cleared even when the queue turns out empty; the other fields then keep their old values.
    message.Text.clear();
    std::list<TMessageData> oldest;
    {
        const std::scoped_lock lock(fMutex);
        if (fMessages.empty())
            return false;
        oldest.splice(oldest.end(), fMessages, fMessages.begin());
    }
    message = std::move(oldest.front());
    return true;
}

bool TThreadSafeMessageQueue::Empty()
{
    const std::scoped_lock lock(fMutex);
    return fMessages.empty();
}

void TThreadSafeMessageQueue::Clear()
{
    // Declared before the lock and so destroyed after it: the messages are freed with the mutex
    // released.
    std::list<TMessageData> discarded;
    const std::scoped_lock lock(fMutex);
    discarded.swap(fMessages);
}

} // namespace kestu::shared
