/*
 * Fixes the rules of an event whose subscribers are identified by the address of a key object.
 * They run in the order they were added, and callbacks may add, remove, replace or raise again
 * while a raise is under way. The tests record calls or count them, then compare with what those
 * rules give.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Event, ReAddingTheSameSubscriberReplacesIt) {
    engine::Event<int> event;
    int a = 0, b = 0;
    std::vector<std::string> calls;
    event.Add(&a, [&](int v) { calls.push_back("a1:" + std::to_string(v)); });
    event.Add(&b, [&](int v) { calls.push_back("b:" + std::to_string(v)); });
    // Adding under a known key drops the old callback and puts the new one last, which is why b
    // runs before a2.
    event.Add(&a, [&](int v) { calls.push_back("a2:" + std::to_string(v)); });
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:3", "a2:3"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, RemovalDuringRaiseStopsLaterCallsAdditionsWaitForNextRaise) {
    engine::Event<> event;
    int a = 0, b = 0, c = 0;
    std::vector<char> calls;
    event.Add(&a, [&] {
        calls.push_back('a');
        event.Remove(&b);
        // Without this check each raise would add c again.
        if (!event.Contains(&c)) {
            event.Add(&c, [&] { calls.push_back('c'); });
        }
    });
    event.Add(&b, [&] { calls.push_back('b'); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a'}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
}

TEST(Event, SubscriberMayReplaceOrRemoveItselfWhileRunning) {
    engine::Event<> event;
    int key = 0;
    int first = 0, second = 0;
    event.Add(&key, [&] {
        ++first;
        event.Add(&key, [&] { ++second; });  // destroys the running callback's slot
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(first, 1);
    // Had the replacement run within the raise that installed it, second would be 2 here.
    EXPECT_EQ(second, 1);
    event.Add(&key, [&] { event.Remove(&key); });
    event.Raise();
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Event, NestedRaiseKeepsEntriesValid) {
    engine::Event<int> event;
    int a = 0, b = 0;
    int total = 0;
    event.Add(&a, [&](int depth) {
        total += 1;
        if (depth < 3) {
            event.Raise(depth + 1);
        }
    });
    event.Add(&b, [&](int) { total += 10; });
    event.Raise(0);
    // The raises go through depths 0 to 3, so a runs four times for 4 and b once in each raise for
    // 40.
    EXPECT_EQ(total, 44);
}

}  // namespace
