/*
 * Tests three helpers that pass work or ownership between parts of a program: delayed freeing, a
 * queue between threads, and an event with several handlers. Each test records what happened in a
 * form where a wrong order or an early release shows.
 */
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
    // The list now holds the sole owner, as the pointer was moved in. Two references were added,
    // so two must be given back.
    smartFree.FreeObject(std::move(object));
    // Nobody refers to this object, so it does not join the wait list, whose count stays 1.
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
    struct TMessage {
        int Sender = 0;
        int Index = 0;
        std::string Text;

        bool operator==(const TMessage&) const = default;
    };
    constexpr int Count = 2000;
    TThreadSafeMessageQueue<TMessage> queue;
    const auto send = [&](int sender) {
        for (int i = 0; i < Count; ++i)
            queue.Push({sender, i, std::to_string(i)});
    };
    // Declared after the queue, so that both threads are joined before the queue goes, even when
    // an assertion leaves early.
    const std::jthread first(send, 0), second(send, 1);

    for (int next[2] = {}; next[0] + next[1] < 2 * Count;) {
        if (const std::optional<TMessage> message = queue.Pop()) {
            // Order holds per sender, not between the two, so each has its own next index.
            const int i = next[message->Sender]++;
            ASSERT_EQ(*message, (TMessage{message->Sender, i, std::to_string(i)}));
        }
    }
    queue.Push({3, 0, "discarded"});
    queue.Clear();
    EXPECT_FALSE(queue.Pop());
    EXPECT_TRUE(queue.Empty());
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
    // The first firing gives "arb": the second 'a' handler is removed before its turn. The second
    // firing adds just "b".
    event.TriggerAll();
    event.TriggerAll();
    EXPECT_EQ(calls, "arbb");
}

} // namespace
} // namespace kestu::shared
