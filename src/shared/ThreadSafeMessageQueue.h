#pragma once

#include <list>
#include <mutex>
#include <string>

namespace kestu::shared {

struct TMessageData {
    int ID = 0;
    int Value1 = 0;
    int Value2 = 0;
    std::string Text;

    bool operator==(const TMessageData&) const = default;
};

/// Hands requests from any number of threads to others, first in, first out. Nothing is allocated or freed while its
/// lock is held, and finding it empty costs only the lock.
class TThreadSafeMessageQueue {
public:
    void Push(int messageID, int value1, int value2, std::string text);

    /// Takes the oldest message. When there is none, it empties the text and leaves the numbers.
    bool Pop(TMessageData& message);
    bool Empty();

    void Clear();

private:
    std::mutex fMutex;
    std::list<TMessageData> fMessages;
};

} // namespace kestu::shared
