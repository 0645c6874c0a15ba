/*
 * Checks that a channel listener forwards raises to its bound operations, in order, and only while
 * it is enabled and alive. A small scoreboard component records the calls, and a helper builds
 * each binding from the type registry. Listeners are created staged so that the channel and
 * responses are in place before activation.
 */
#include "engine/content/ChannelListener.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/EventChannel.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/registry/OperationBinding.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeRegistry.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::ChannelListener;
using engine::EventChannel;
using engine::OperationBinding;

// A response target that records its calls. Describe makes its methods reachable by name, and an
// operation missing there cannot be bound.
class Scoreboard : public engine::Component {
public:
    std::vector<int> points;
    int resets = 0;
    void AddPoints(int n) { points.push_back(n); }
    void Reset() { ++resets; }
    static void Describe(engine::TypeBuilder& t) {
        t.Operation("AddPoints", &Scoreboard::AddPoints);
        t.Operation("Reset", &Scoreboard::Reset);
    }
};

// Builds a binding as content wiring would. With no argument the operation receives the channel's
// payload; a given argument replaces it. The argument is held as shared_ptr<void>, so its type
// must match the operation's parameter: an int for AddPoints.
OperationBinding Bind(Scoreboard& target, const char* operation, std::shared_ptr<void> argument = nullptr) {
    OperationBinding binding;
    binding.target = &target;
    binding.operation = operation;
    binding.info =
        engine::TypeRegistry::Instance().Register<Scoreboard>("ListenerScoreboard").FindOperation(operation);
    binding.argument = std::move(argument);
    return binding;
}

TEST(ChannelListener, CallsItsResponsesInOrderWhileEnabled) {
    test::TestWorld tw;
    auto* scored = tw->assets().Create<EventChannel<int>>("Scored");
    auto* board = tw->CreateObject("Board")->AddComponent<Scoreboard>();
    auto* listener = tw->CreateStaged("Wiring")->AddComponent<ChannelListener>();
    listener->channel = scored;
    listener->responses = {Bind(*board, "AddPoints"), Bind(*board, "Reset"),
                           Bind(*board, "AddPoints", std::make_shared<int>(100))};
    // Activation comes last, after the channel and responses are set.
    tw->Activate(listener->gameObject());

    scored->Raise(3);
    listener->setEnabled(false);
    scored->Raise(4);
    listener->setEnabled(true);
    scored->Raise(5);

    // Each raise runs all three responses: 3 gives 3, a reset and 100, and 5 gives 5, a reset and
    // 100. The 4 is missed while disabled.
    EXPECT_EQ(board->points, (std::vector<int>{3, 100, 5, 100}));
    EXPECT_EQ(board->resets, 2);
    // Turning the listener off and on again must leave one registration, not two.
    EXPECT_EQ(scored->ListenerCount(), 1u);
}

TEST(ChannelListener, SkipsATargetThatHasBeenDestroyedAndLeavesTheChannelWhenDestroyed) {
    test::TestWorld tw;
    auto* reset = tw->assets().Create<EventChannel<>>("Reset");
    auto* board = tw->CreateObject("Board")->AddComponent<Scoreboard>();
    auto* listener = tw->CreateStaged("Wiring")->AddComponent<ChannelListener>();
    listener->channel = reset;
    listener->responses = {Bind(*board, "Reset")};
    tw->Activate(listener->gameObject());

    tw->Destroy(&board->gameObject());
    tw.Step();
    // The binding still names the destroyed board, so this raise passes by skipping it without
    // touching the dead target.
    reset->Raise();
    tw->Destroy(&listener->gameObject());
    tw.Step();

    // A listener that stayed registered after its destruction would be called on the next raise.
    EXPECT_EQ(reset->ListenerCount(), 0u);
}

} // namespace
