/*
 * Tests the list of handlers behind `Hook`, which `Raise` calls in the order they were added. The
 * main table lets the first handler change the list in the middle of a raise, then raises again to
 * see what remains: removals count at once, additions only from the next raise. Listeners write
 * their names to a shared vector, so each expectation is simply the order of calls. The remaining
 * tests settle which handler `Remove` takes out, by object and method or by key, and how arguments
 * and captured values hold up.
 */
#include "engine/core/Hook.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Hook;

struct Listener {
    std::string name;
    // Not owned: the listeners of a test point to one vector, which must be set before the first
    // raise.
    std::vector<std::string>* calls;
    std::function<void()> action; // run inside the handler, once

    void OnRaise(int) {
        calls->push_back(name);
        if (action) {
            // The action is moved out before it runs. NestedRaiseSeesTheSameList raises the hook
            // from inside it and comes back to this handler, which would otherwise start the
            // action again without end.
            auto run = std::exchange(action, nullptr);
            run();
        }
    }
    // Same signature as OnRaise, so only the method tells two registrations of one listener apart.
    void OnOther(int) { calls->push_back(name + ".other"); }
};

struct MutationCase {
    const char* label;
    // Installed on listener A; may change `hook` while it is being raised.
    std::function<void(Hook<int>&, Listener& a, Listener& b, Listener& c, Listener& d)> mutate;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
};

void PrintTo(const MutationCase& c, std::ostream* os) {
    *os << c.label;
}

class HookMutationTest : public ::testing::TestWithParam<MutationCase> {};

TEST_P(HookMutationTest, HandlersChangedDuringARaiseTakeEffectAsDocumented) {
    const MutationCase& param = GetParam();
    std::vector<std::string> calls;
    Hook<int> hook;
    Listener a{"A", &calls, {}};
    Listener b{"B", &calls, {}};
    Listener c{"C", &calls, {}};
    Listener d{"D", &calls, {}};
    // Only A has an action, and A is called first, so the change happens while B and C are still
    // waiting for their turn.
    a.action = [&] { param.mutate(hook, a, b, c, d); };
    hook.Add(&a, &Listener::OnRaise);
    hook.Add(&b, &Listener::OnRaise);
    hook.Add(&c, &Listener::OnRaise);

    hook.Raise(1);
    EXPECT_EQ(calls, param.firstRaise);
    calls.clear();
    // The action is used up by now, so this raise shows the list exactly as the change left it.
    hook.Raise(2);
    EXPECT_EQ(calls, param.secondRaise);
}

INSTANTIATE_TEST_SUITE_P(
    Hook, HookMutationTest,
    ::testing::Values(MutationCase{"Nothing",
                                   [](Hook<int>&, Listener&, Listener&, Listener&, Listener&) {},
                                   {"A", "B", "C"},
                                   {"A", "B", "C"}},
                      MutationCase{"RemoveLater",
                                   [](Hook<int>& h, Listener&, Listener& b, Listener&, Listener&) {
                                       // B loses its turn in the raise already under way, not just
                                       // in the next one.
                                       h.Remove(&b, &Listener::OnRaise);
                                   },
                                   {"A", "C"},
                                   {"A", "C"}},
                      MutationCase{"RemoveSelf",
                                   [](Hook<int>& h, Listener& a, Listener&, Listener&, Listener&) {
                                       // A has written its name before it leaves. B must still be
                                       // called, so the removal may not shift the handlers under
                                       // the running loop.
                                       h.Remove(&a, &Listener::OnRaise);
                                   },
                                   {"A", "B", "C"},
                                   {"B", "C"}},
                      MutationCase{"AddWaitsForNextRaise",
                                   [](Hook<int>& h, Listener&, Listener&, Listener&, Listener& d) {
                                       h.Add(&d, &Listener::OnRaise);
                                   },
                                   {"A", "B", "C"},
                                   {"A", "B", "C", "D"}},
                      MutationCase{"AddThenRemoveSameRaise",
                                   [](Hook<int>& h, Listener&, Listener&, Listener&, Listener& d) {
                                       h.Add(&d, &Listener::OnRaise);
                                       // The addition is still waiting at this point, and removing
                                       // it must cancel it, or D would turn up in the second
                                       // raise.
                                       h.Remove(&d, &Listener::OnRaise);
                                   },
                                   {"A", "B", "C"},
                                   {"A", "B", "C"}},
                      MutationCase{
                          "ClearStopsTheRest",
                          [](Hook<int>& h, Listener&, Listener&, Listener&, Listener&) { h.Clear(); },
                          {"A"},
                          {}},
                      MutationCase{"NestedRaiseSeesTheSameList",
                                   [](Hook<int>& h, Listener&, Listener& b, Listener&, Listener&) {
                                       h.Remove(&b, &Listener::OnRaise);
                                       // The inner raise calls A and C, then the outer one goes on
                                       // with C: A, A, C, C. B is missing from both because it was
                                       // removed before the inner raise began.
                                       h.Raise(3);
                                   },
                                   {"A", "A", "C", "C"},
                                   {"A", "C"}}),
    [](const ::testing::TestParamInfo<MutationCase>& p) { return std::string(p.param.label); });

TEST(Hook, RemoveTakesOutExactlyTheHandlerThatWasAdded) {
    std::vector<std::string> calls;
    Hook<int> hook;
    Listener a{"A", &calls, {}};
    Listener b{"B", &calls, {}};
    hook.Add(&a, &Listener::OnRaise);
    hook.Add(&a, &Listener::OnOther);
    hook.Add(&b, &Listener::OnRaise);

    // Object and method must both match, so A.other stays although it belongs to the same
    // listener.
    hook.Remove(&a, &Listener::OnRaise);
    hook.Raise(0);

    EXPECT_EQ(calls, (std::vector<std::string>{"A.other", "B"}));
}

TEST(Hook, ADuplicateIsCalledTwiceAndRemovedOneAtATime) {
    std::vector<std::string> calls;
    Hook<int> hook;
    Listener a{"A", &calls, {}};
    hook.Add(&a, &Listener::OnRaise);
    hook.Add(&a, &Listener::OnRaise);
    EXPECT_EQ(hook.Count(), 2u);

    // One call to `Remove` takes out one registration, not every equal one, so a single call
    // remains in the raise that follows.
    hook.Remove(&a, &Listener::OnRaise);
    hook.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));

    hook.Remove(&a, &Listener::OnRaise);
    hook.Remove(&a, &Listener::OnRaise); // nothing left: harmless
    EXPECT_TRUE(hook.Empty());
}

TEST(Hook, KeyedHandlersAreRemovedByTheirKeyOnly) {
    std::vector<int> seen;
    Hook<int> hook;
    // Only the addresses of the two ints matter; their values are never read.
    int keyA = 0;
    int keyB = 0;
    Listener member{"M", nullptr, {}};
    std::vector<std::string> memberCalls;
    member.calls = &memberCalls;
    hook.Add(&keyA, [&](int v) { seen.push_back(v * 10); });
    hook.Add(&keyB, [&](int v) { seen.push_back(v * 100); });
    hook.Add(&member, &Listener::OnRaise);

    hook.Remove(&keyA);
    hook.Remove(&member); // a key never matches a member registration of the same object
    // Raising 2 gives 200 through keyB. A handler left under keyA would have added 20.
    hook.Raise(2);

    EXPECT_EQ(seen, (std::vector<int>{200}));
    EXPECT_EQ(memberCalls, (std::vector<std::string>{"M"}));
}

TEST(Hook, AKeyedHandlerMayRemoveItselfWhileRunning) {
    Hook<> hook;
    int calls = 0;
    int key = 0;
    std::string captured = "kept alive";
    std::string seenInside;
    // `captured` is copied into the lambda and so lives inside the stored callable, while the
    // other variables are references to the test's own.
    hook.Add(&key, [&, captured] {
        hook.Remove(&key);
        seenInside = captured; // the callable must survive its own removal
        ++calls;
    });

    hook.Raise();
    // The handler is gone by now, so this raise calls nothing and the count stays at 1.
    hook.Raise();

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seenInside, "kept alive");
}

TEST(Hook, ReferenceArgumentsReachEveryHandler) {
    Hook<const std::string&> hook;
    std::vector<std::string> seen;
    int k1 = 0;
    int k2 = 0;
    hook.Add(&k1, [&](const std::string& s) { seen.push_back("1" + s); });
    hook.Add(&k2, [&](const std::string& s) { seen.push_back("2" + s); });

    // The literal becomes one temporary string that both handlers see; the first must not use it
    // up before the second reads it.
    hook.Raise("x");

    EXPECT_EQ(seen, (std::vector<std::string>{"1x", "2x"}));
}

} // namespace
