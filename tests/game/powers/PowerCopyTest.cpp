/*
 * Pins down what cloning a power carries over and what it starts afresh. The fixture loads one
 * recording power from JSON into a test world, and the tests clone it, change the clones and
 * compare them with the loaded asset. Authored fields travel with a copy, while progress, elapsed
 * time and recorded calls do not. Two further tests without the fixture cover types: one that is
 * not registered cannot be cloned, and the base type is registered but cannot be created from
 * content.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/EventChannel.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/registry/TypeRegistry.h"
#include "game/powers/Power.h"

#include "tests/game/powers/RecordingPower.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using Kind = engine::ContentLoader::DocumentKind;
using game::Power;
using game::PowerState;
using game::testing::RecordingPower;

// Holds an event channel beside the power so that onFired has a real asset to refer to. With
// improvementsCount at 2, four choices are enough to reach the evolution.
constexpr const char* kPowers = R"({"assets": [
    {"name": "Fired", "type": "EventChannel"},
    {"name": "Bolt", "type": "TestRecordingPower", "powerName": "Electric Bolt",
     "evolutionName": "Storm", "baseDescription": "Zaps", "improvementDescription": "More zaps",
     "evolutionDescription": "All the zaps", "powerIcon": "bolt", "powerEvolutionIcon": "storm",
     "isAdditionalDash": true, "improvementsCount": 2, "powerCauseDamage": false,
     "cooldown": 0.75, "damage": 12, "onFired": "Fired"}
]})";

class PowerCopyTest : public ::testing::Test {
protected:
    // The types are registered before loading, because the document names the recording power's
    // type as text. The work sits in SetUp so that a fatal assertion here keeps the test body from
    // running with a null bolt.
    void SetUp() override {
        RecordingPower::Register();
        game::testing::PlainPower::Register();
        engine::ContentLoader loader(tw.world());
        ASSERT_TRUE(loader.LoadDocuments({{"assets/powers.json", Kind::Assets, kPowers}}))
            << loader.ErrorReport();
        bolt = tw->assets().Find<RecordingPower>("Bolt");
        ASSERT_NE(bolt, nullptr);
    }

    // The world holds the loaded asset and bolt merely points to it, so bolt is valid as long as
    // tw is.
    test::TestWorld tw;
    RecordingPower* bolt = nullptr;
};

TEST_F(PowerCopyTest, CarriesEveryAuthoredFieldOfItsConcreteType) {
    std::unique_ptr<Power> made = bolt->Clone();
    // Clone returns the base type, so the cast is itself a check: it gives null if the copy were
    // cut down to a plain Power.
    auto* copy = dynamic_cast<RecordingPower*>(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, bolt);
    EXPECT_EQ(copy->name(), "Bolt");
    EXPECT_EQ(copy->powerName, "Electric Bolt");
    EXPECT_EQ(copy->evolutionName, "Storm");
    EXPECT_EQ(copy->baseDescription, "Zaps");
    EXPECT_EQ(copy->improvementDescription, "More zaps");
    EXPECT_EQ(copy->evolutionDescription, "All the zaps");
    EXPECT_EQ(copy->powerIcon, "bolt");
    EXPECT_EQ(copy->powerEvolutionIcon, "storm");
    EXPECT_TRUE(copy->isAdditionalDash);
    EXPECT_EQ(copy->improvementsCount, 2);
    EXPECT_FALSE(copy->powerCauseDamage);
    // The subclass's own fields, and references to assets still pointing at the shared asset.
    EXPECT_EQ(copy->cooldown, 0.75f);
    EXPECT_EQ(copy->damage, 12);
    EXPECT_EQ(copy->onFired.get(), tw->assets().Find("Fired"));
}

TEST_F(PowerCopyTest, PlaysOnWithoutTouchingTheTemplate) {
    std::unique_ptr<Power> copy = bolt->Clone();
    ASSERT_NE(copy, nullptr);
    // Takes the copy through its whole progress, so that the checks on the template below would
    // notice any state shared between the two.
    for (int choice = 0; choice < 4; ++choice) {
        copy->UpgradePower();
    }
    copy->powerName = "Renamed";
    copy->elapsedTime = 0.5f;
    ASSERT_EQ(copy->currentPowerState, PowerState::Evolution);

    EXPECT_EQ(bolt->currentPowerState, PowerState::None);
    EXPECT_EQ(bolt->currentImprovementCount, 0);
    EXPECT_EQ(bolt->powerName, "Electric Bolt");
    EXPECT_EQ(bolt->elapsedTime, 0.0f);
    EXPECT_TRUE(bolt->calls.empty());
    // The copy is nobody's asset: the name still finds the template, and the registry holds one.
    EXPECT_EQ(tw->assets().Find("Bolt"), bolt);
    EXPECT_EQ(tw->assets().FindAll<Power>().size(), 1u);

    // A second copy starts as authored, whatever became of the first.
    std::unique_ptr<Power> second = bolt->Clone();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->powerName, "Electric Bolt");
    EXPECT_EQ(second->currentPowerState, PowerState::None);
}

// Copies a copy that has been both played and edited. The new damage of 30 is carried over because
// damage is an authored field, whatever set its value, while the state, the counters, the busy
// flag and the recorded calls begin again.
TEST_F(PowerCopyTest, OfACopyTakesTheAuthoredFieldsOnly) {
    std::unique_ptr<Power> first = bolt->Clone();
    ASSERT_NE(first, nullptr);
    first->UpgradePower();
    first->UpgradePower();
    first->elapsedTime = 0.5f;
    // The unchecked cast relies on Clone keeping the concrete type, which the first test of the
    // fixture establishes.
    auto& typed = static_cast<RecordingPower&>(*first);
    typed.damage = 30;
    typed.busy = true;

    std::unique_ptr<Power> again = first->Clone();
    ASSERT_NE(again, nullptr);
    auto& copy = static_cast<RecordingPower&>(*again);
    EXPECT_EQ(copy.damage, 30);
    EXPECT_EQ(copy.currentPowerState, PowerState::None);
    EXPECT_EQ(copy.currentImprovementCount, 0);
    EXPECT_EQ(copy.elapsedTime, 0.0f);
    EXPECT_FALSE(copy.busy);
    EXPECT_TRUE(copy.calls.empty());
}

TEST(PowerCopy, OfAnUnregisteredTypeIsNoneAndSaysWhy) {
    // A class local to the test cannot have been registered elsewhere, so Clone has no type entry
    // to work from and returns null after logging the power's name.
    class Unlisted : public Power {};
    test::LogCapture log;
    Unlisted power;
    power.setName("Mystery");
    EXPECT_EQ(power.Clone(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "power \"Mystery\" has an unregistered type"));
}

TEST(PowerTypes, PowerIsRegisteredForItsFieldsButContentCannotMakeOne) {
    test::TestWorld tw;
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find("Power");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind, engine::TypeKind::Asset);
    // Joins the names in registration order, each followed by a space, so adding, renaming or
    // moving a registered field of Power means changing the expected text.
    std::string fields;
    for (const engine::FieldInfo& field : info->fields) {
        fields += field.name + " ";
    }
    EXPECT_EQ(fields, "powerIcon powerEvolutionIcon isAdditionalDash powerName evolutionName baseDescription "
                      "improvementDescription evolutionDescription improvementsCount powerCauseDamage ");

    engine::ContentLoader loader(tw.world());
    EXPECT_FALSE(loader.LoadDocuments(
        {{"assets/powers.json", Kind::Assets, R"({"assets": [{"name": "Bare", "type": "Power"}]})"}}));
    // The count is asserted fatally, because the next check reads the first error by index.
    ASSERT_EQ(loader.errors().size(), 1u);
    EXPECT_EQ(loader.errors()[0].ToString(),
              "assets/powers.json: /assets/0/type: asset type \"Power\" is abstract");
    EXPECT_EQ(tw->assets().Find("Bare"), nullptr);
}

} // namespace
