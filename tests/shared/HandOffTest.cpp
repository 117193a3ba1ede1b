#include "shared/MultiEvent.h"
#include "shared/SmartFree.h"
#include "shared/ThreadSafeMessageQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace kestu::shared {
namespace {

TEST(SmartFree, AnObjectLivesUntilItsLastReferenceIsGivenBack)
{
    TSmartFree<int, std::shared_ptr<int>> smartFree;
    auto object = std::make_shared<int>();
    const std::weak_ptr<int> watch = object;
    const int* address = object.get();

    smartFree.AddReference(address);
    smartFree.AddReference(address);
    smartFree.FreeObject(std::move(object));
    smartFree.FreeObject(std::make_shared<int>());
    smartFree.RemoveReference(address);
    EXPECT_EQ(smartFree.WaitListCount(), 1);
    EXPECT_FALSE(watch.expired());

    smartFree.RemoveReference(address);
    EXPECT_EQ(smartFree.WaitListCount(), 0);
    EXPECT_TRUE(watch.expired());
}

TEST(MessageQueue, KeepsEachSendersOrderAndLosesNothing)
{
    constexpr int Count = 2000;
    TThreadSafeMessageQueue queue;
    const auto send = [&](int sender) {
        for (int i = 0; i < Count; ++i)
            queue.Push(sender, i, -i, std::to_string(i));
    };
    const std::jthread first(send, 0), second(send, 1);

    TMessageData message;
    for (int next[2] = {}; next[0] + next[1] < 2 * Count;) {
        if (queue.Pop(message)) {
            const int i = next[message.ID]++;
            ASSERT_EQ(message, (TMessageData{message.ID, i, -i, std::to_string(i)}));
        }
    }
    queue.Push(3, 0, 0, "discarded");
    queue.Clear();
    EXPECT_FALSE(queue.Pop(message));
    EXPECT_EQ(message.Text, "");
}

TEST(MultiEvent, AHandlerMayRemoveOthersWhileTheEventFires)
{
    TNotifyMultiEvent event;
    std::string calls;
    int a = 0, b = 0;
    event.Add(&a, [&] { calls += 'a'; });
    event.Add(&calls, [&] {
        calls += 'r';
        event.Remove(&a);
        event.Remove(&calls);
    });
    event.Add(&a, [&] { calls += 'a'; });
    event.Add(&b, [&] { calls += 'b'; });
    event.TriggerAll();
    event.TriggerAll();
    EXPECT_EQ(calls, "arbb");
}

} // namespace
} // namespace kestu::shared
