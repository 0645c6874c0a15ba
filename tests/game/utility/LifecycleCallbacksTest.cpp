/*
 * Runs an object through its life and checks the order in which LifecycleCallbacks calls its five
 * lists. A logging component notes a word for each moment, and the lists are bound to it before
 * the object becomes active. The test then activates, steps, toggles and destroys the object,
 * comparing the full log as it grows.
 */
#include "game/utility/LifecycleCallbacks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeRegistry.h"

#include "tests/support/TestWorld.h"

namespace {

class MomentLog : public engine::Component {
public:
    std::vector<std::string> moments;
    void Awoke() { moments.push_back("awake"); }
    void Started() { moments.push_back("start"); }
    void Enabled() { moments.push_back("enable"); }
    void Disabled() { moments.push_back("disable"); }
    void Destroyed() { moments.push_back("destroy"); }
    static void Describe(engine::TypeBuilder& t) {
        t.Operation("Awoke", &MomentLog::Awoke);
        t.Operation("Started", &MomentLog::Started);
        t.Operation("Enabled", &MomentLog::Enabled);
        t.Operation("Disabled", &MomentLog::Disabled);
        t.Operation("Destroyed", &MomentLog::Destroyed);
    }
};

// Returns a list of one, since the callbacks hold lists of operations. The binding points at the
// target without owning it, so the target must outlive the object that calls it.
std::vector<engine::OperationBinding> Call(MomentLog& target, const char* operation) {
    engine::OperationBinding binding;
    binding.target = &target;
    binding.operation = operation;
    binding.info =
        engine::TypeRegistry::Instance().Register<MomentLog>("LifecycleMomentLog").FindOperation(operation);
    return {binding};
}

TEST(LifecycleCallbacks, EachListRunsAtItsMomentAndStartRunsOnTheFirstFrameOnly) {
    test::TestWorld tw;
    auto* log = tw->CreateObject("Log")->AddComponent<MomentLog>();
    // Created staged, so that awake and enable do not run until Activate. On an object active from
    // the start they would pass while the lists are still empty.
    auto* callbacks = tw->CreateStaged("Wiring")->AddComponent<game::LifecycleCallbacks>();
    callbacks->onAwake = Call(*log, "Awoke");
    callbacks->onStart = Call(*log, "Started");
    callbacks->onEnable = Call(*log, "Enabled");
    callbacks->onDisable = Call(*log, "Disabled");
    callbacks->onDestroy = Call(*log, "Destroyed");

    tw->Activate(callbacks->gameObject());
    EXPECT_EQ(log->moments, (std::vector<std::string>{"awake", "enable"}))
        << "start waits for the first frame";
    // Three frames but one start: the second and third add nothing.
    tw.Step(3);
    EXPECT_EQ(log->moments, (std::vector<std::string>{"awake", "enable", "start"}));

    // Toggling the component adds disable and enable but no second awake or start.
    callbacks->setEnabled(false);
    callbacks->setEnabled(true);
    // The component is enabled at this point, so its end is logged as disable and then destroy.
    // The log sits on another object and can still be read afterwards.
    tw->Destroy(&callbacks->gameObject());
    tw.Step();
    EXPECT_EQ(log->moments, (std::vector<std::string>{"awake", "enable", "start", "disable", "enable",
                                                      "disable", "destroy"}));
}

} // namespace
