/*
 * Checks that a Ref stops yielding its target once the object is freed, even when a new object
 * takes over the same table slot. An id combines a slot with a generation, so the old id no longer
 * finds anything. World::Destroy takes effect at the end of the frame, which is why the world is
 * stepped before absence is expected.
 */
#include "engine/core/Ref.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Asset.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/World.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::Object;
using engine::ObjectTable;
using engine::Ref;

// The slot is the low 32 bits of the id; the narrowing cast drops the rest. An id of 0x300000005
// gives slot 5.
constexpr std::uint32_t SlotOf(engine::ObjectId id) {
    return static_cast<std::uint32_t>(id);
}

TEST(Ref, ReadsAbsentOnceItsTargetIsFreed) {
    auto target = std::make_unique<engine::Asset>();
    const Ref<engine::Asset> ref = target.get();
    ASSERT_EQ(ref.get(), target.get());
    ASSERT_TRUE(ref);

    target.reset();

    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    // Still true after the target has gone, which tells such a reference from one that was never
    // set.
    EXPECT_TRUE(ref.wasAssigned());
}

TEST(Ref, AReusedSlotDoesNotReviveAStaleReference) {
    test::TestWorld tw;
    engine::SceneObject* first = tw->CreateObject("First");
    // The id is copied now because first dangles after the Step below.
    const engine::ObjectId oldId = first->id();
    const Ref<engine::SceneObject> stale = first;
    tw->Destroy(first);
    tw.Step();

    // The table hands out the slot just freed, with a new generation.
    engine::SceneObject* second = tw->CreateObject("Second");
    // If the slot were not reused, the checks below would prove nothing about stale references.
    ASSERT_EQ(SlotOf(second->id()), SlotOf(oldId));
    EXPECT_NE(second->id(), oldId);

    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_EQ(ObjectTable::Find(oldId), nullptr);
    EXPECT_EQ(ObjectTable::Find(second->id()), second);
}

TEST(Ref, IdsAreNeverNoObject) {
    const Ref<Object> empty;
    EXPECT_FALSE(empty.wasAssigned());
    EXPECT_EQ(ObjectTable::Find(engine::NoObject), nullptr);
    auto object = std::make_unique<engine::Asset>();
    EXPECT_NE(object->id(), engine::NoObject);
}

TEST(Ref, ADestroyedSceneObjectAndItsComponentsReadAbsentAfterTheFrame) {
    test::TestWorld tw;
    engine::SceneObject* object = tw->CreateObject("Doomed");
    auto* component = object->AddComponent<engine::Component>();
    const Ref<engine::SceneObject> objectRef = object;
    const Ref<engine::Component> componentRef = component;

    tw->Destroy(object);
    EXPECT_TRUE(objectRef) << "still present until the end of the frame";
    tw.Step();

    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
}

} // namespace
