/*
 * Checks what an event does when its listeners change during a raise, when a member listener's
 * owner is destroyed and when the event is copied.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/event.hpp"
#include "platform/core/scene.hpp"

namespace {

TEST(Event, AddAndRemoveWhileRaisingAreSafeAndDefined) {
    engine::Event<> event;
    std::vector<int> calls;
    engine::Event<>::Token second = 0;
    event.Add([&] {
        calls.push_back(1);
        // The token is captured by reference because it exists only after the second Add below.
        // The next raise removes it again, which must do nothing.
        event.Remove(second);                    // not yet reached: not called
        event.Add([&] { calls.push_back(3); });  // first called at the next raise
    });
    second = event.Add([&] { calls.push_back(2); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    event.Raise();
    // This raise adds another listener that logs 3, but it has to wait as well, so a single 3
    // appears.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    engine::Event<> none;
    none.Raise();  // no listener: nothing happens
}

struct Listener : engine::ComponentOf<Listener> {
    int heard = 0;
    void Hear(int v) { heard += v; }
};

TEST(Event, MemberListenersAreSkippedOnceTheirOwnerDiedAndCopiesStartEmpty) {
    engine::Scene scene;
    auto& obj = scene.CreateObject("l");
    auto& l = obj.AddComponent<Listener>();
    engine::Event<int> event;
    event.Add(&l, &Listener::Hear);
    event.Raise(2);
    EXPECT_EQ(l.heard, 2);
    engine::Event<int> copy = event;
    EXPECT_FALSE(copy.HasListeners());
    event.Remove(&l, &Listener::Hear);
    event.Raise(5);
    EXPECT_EQ(l.heard, 2);
    event.Add(&l, &Listener::Hear);
    scene.Start();
    scene.Destroy(obj);
    // The object dies at the end of this step, so l must not be read from here on.
    scene.Step(0.01f);
    event.Raise(1);  // owner gone: skipped, no crash
}

}  // namespace
