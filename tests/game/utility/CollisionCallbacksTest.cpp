/*
 * Drops a ball on a floor and checks that CollisionCallbacks calls the operations bound to it. A
 * small logging component offers one operation that takes the contact and one that takes nothing,
 * and bindings made by hand tie them to the enter and exit moments. A second test loads a binding
 * from a scene to an operation with another kind of argument and expects the loader to refuse it.
 */
#include "game/utility/CollisionCallbacks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeRegistry.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;

class ContactLog : public engine::Component {
public:
    std::vector<std::string> seen;
    void Began(engine::Collision contact) {
        seen.push_back("begin " + contact.collider->gameObject().name());
    }
    void Ended() { seen.push_back("end"); }
    // Operations are found by these names, so a method left out here could not be bound.
    static void Describe(engine::TypeBuilder& t) {
        t.Operation("Began", &ContactLog::Began);
        t.Operation("Ended", &ContactLog::Ended);
    }
};

// Builds in code a binding to a named operation of the log. It keeps a plain pointer to the log,
// so the log must live as long as the callbacks. Registering on each call yields the type's entry
// again, and the unusual type name keeps it apart from other tests.
engine::OperationBinding Call(ContactLog& log, const char* operation) {
    engine::OperationBinding binding;
    binding.target = &log;
    binding.operation = operation;
    binding.info = engine::TypeRegistry::Instance()
                       .Register<ContactLog>("ContactLogForCallbacks")
                       .FindOperation(operation);
    return binding;
}

// The log is on an object of its own, so neither the ball nor the floor takes it along. Enter is
// bound to the operation with a contact and exit to the one without, which covers both accepted
// forms.
TEST(CollisionCallbacks, PassTheContactToBoundOperations) {
    test::TestWorld tw(0.02f);
    auto* log = tw->CreateObject("Log")->AddComponent<ContactLog>();
    engine::SceneObject* ball = tw->CreateObject("Ball");
    ball->transform().setPosition(Vec3(0.0f, 2.0f, 0.0f));
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>();
    auto* callbacks = ball->AddComponent<game::CollisionCallbacks>();
    callbacks->onCollisionEnter = Call(*log, "Began");
    callbacks->onCollisionExit = Call(*log, "Ended");
    engine::SceneObject* floor = tw->CreateObject("Floor");
    floor->AddComponent<engine::BoxCollider>()->setSize(Vec3(10.0f, 1.0f, 10.0f));
    // The floor is 1 high and centred on the origin, so its top is at 0.5. From a height of 2 the
    // ball lands well within 1.5 s.
    tw.StepSeconds(1.5f);
    ASSERT_FALSE(log->seen.empty());
    EXPECT_EQ(log->seen.front(), "begin Floor");
    // Removing the floor ends the contact without the ball having to move away. Only the first and
    // last entries are checked, as the number of contacts in between is left open.
    tw->Destroy(floor);
    tw.StepSeconds(0.2f);
    EXPECT_EQ(log->seen.back(), "end");
}

TEST(CollisionCallbacks, AnOperationTakingSomethingElseIsRefused) {
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    const std::string scene = R"({"objects": [
        {"name": "Target", "components": [{"type": "VirtualCamera"}]},
        {"name": "Ball", "components": [{"type": "CollisionCallbacks",
            "onCollisionStay": {"object": "Target", "component": "VirtualCamera", "operation": "SetPriority"}}]}]})";
    using Kind = engine::ContentLoader::DocumentKind;
    EXPECT_FALSE(loader.LoadDocuments({{"scene.json", Kind::Scene, scene}}));
    // A single error, whose path leads to the callback's field and not just to the component.
    ASSERT_EQ(loader.errors().size(), 1u) << loader.ErrorReport();
    EXPECT_EQ(loader.errors()[0].path, "/objects/1/components/0/onCollisionStay");
    EXPECT_NE(loader.errors()[0].reason.find("takes neither a contact nor nothing"), std::string::npos)
        << loader.ErrorReport();
}

} // namespace
