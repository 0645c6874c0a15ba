#include "engine/registry/TypeRegistry.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/registry/TypeBuilder.h"

#include "tests/support/LogCapture.h"

namespace {

using engine::TypeRegistry;

class Mover : public engine::Component {
public:
    float speed = 2.0f;
    int lastStep = 0;
    void Update() override {}
    void Step(int n) { lastStep = n; }
    static void Describe(engine::TypeBuilder& t) {
        t.Field("speed", &Mover::speed);
        t.Operation("Step", &Mover::Step);
    }
};

class Impostor : public engine::Component {
public:
    static void Describe(engine::TypeBuilder&) {}
};

class Late : public engine::Component {
public:
    static void Describe(engine::TypeBuilder&) {}
};

TEST(TypeRegistry, RegistersFieldsOperationsAndCallbacksOnce) {
    TypeRegistry& registry = TypeRegistry::Instance();
    const engine::TypeInfo& info = registry.Register<Mover>("RegistryMover");
    const engine::TypeInfo& again = registry.Register<Mover>("RegistryMoverAgain");

    EXPECT_EQ(&info, &again);
    EXPECT_EQ(registry.Find("RegistryMoverAgain"), nullptr);
    EXPECT_EQ(info.callbacks, engine::CallsUpdate);
    EXPECT_NE(info.FindField("speed"), nullptr);
    ASSERT_NE(info.FindOperation("Step"), nullptr);

    const std::unique_ptr<engine::Object> made = info.create();
    auto& mover = dynamic_cast<Mover&>(*made);
    const int argument = 5;
    info.FindOperation("Step")->invoke(mover, &argument);
    EXPECT_EQ(mover.lastStep, 5);
    EXPECT_EQ(registry.Of(mover), &info);
    EXPECT_EQ(registry.Inspect(mover)["speed"], 2.0f);
}

TEST(TypeRegistry, ASecondTypeUnderATakenNameIsReportedAndLeavesNoStaleEntry) {
    test::LogCapture log;
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Impostor>("RegistryTaken");
    registry.Register<Late>("RegistryTaken");

    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RegistryTaken"));
    const engine::TypeInfo* byName = registry.Find("RegistryTaken");
    ASSERT_NE(byName, nullptr);
    // Whatever the name leads to, a type never leads to a record it does not own.
    Impostor impostor;
    Late late;
    for (const engine::Object* object :
         {static_cast<const engine::Object*>(&impostor), static_cast<const engine::Object*>(&late)}) {
        if (const engine::TypeInfo* info = registry.Of(*object)) {
            EXPECT_EQ(info, byName);
            EXPECT_EQ(info->type, std::type_index(typeid(*object)));
        }
    }
}

} // namespace
