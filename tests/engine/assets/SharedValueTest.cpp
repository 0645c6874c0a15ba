/*
 * Covers shared variables, constants and value refs: writing them, announcing changes over
 * channels, and loading them from JSON. The fixture owns one asset registry and a loader that
 * resolves names against it, and the tests create assets by name and then wire them directly or by
 * loading fields. Failures are collected as strings rather than thrown, so a test can go on after
 * a bad reference and check what was reported.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/EventChannel.h"
#include "engine/assets/SharedVariable.h"
#include "engine/assets/ValueRef.h"
#include "engine/core/AssetRegistry.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeRegistry.h"
#include "game/GameTypes.h"

namespace {

using engine::AssetRegistry;
using engine::EventChannel;
using engine::SharedConstant;
using engine::SharedVariable;
using engine::ValuePair;
using engine::ValueRef;

// Resolves asset names against one registry and keeps the failures.
class AssetLoader : public engine::FieldLoader {
public:
    // Keeps a reference, so the registry must outlive the loader.
    explicit AssetLoader(AssetRegistry& assets) : _assets(assets) {}
    // There is no scene here, so object and component references resolve to null without recording
    // a failure.
    engine::SceneObject* ResolveObject(const nlohmann::json&) override { return nullptr; }
    engine::Component* ResolveComponent(const nlohmann::json&,
                                        const std::function<bool(const engine::Component&)>&) override {
        return nullptr;
    }
    // Looks up by name alone and does not check the type. An asset of the wrong type is therefore
    // returned as found, and the caller has to reject it.
    engine::Object* ResolveAsset(const std::string& name) override {
        engine::Object* found = _assets.Find(name);
        if (found == nullptr) {
            Fail("no asset \"" + name + "\"");
        }
        return found;
    }
    void Fail(const std::string& reason) override { failures.push_back(reason); }
    void PushPath(const std::string&) override {}
    void PopPath() override {}

    std::vector<std::string> failures;

private:
    AssetRegistry& _assets;
};

// Loads one authored field of `object` through the registry, as content does.
template <class T>
void LoadField(T& object, const char* field, const nlohmann::json& value, engine::FieldLoader& loader) {
    // The lookup goes by the object's registered type, so registration must have run before this.
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Of(object);
    // A fatal assertion leaves only this helper; the calling test carries on with the field unset.
    ASSERT_NE(info, nullptr);
    const engine::FieldInfo* f = info->FindField(field);
    ASSERT_NE(f, nullptr);
    f->load(object, value, loader);
}

class SharedValueTest : public ::testing::Test {
protected:
    // Runs before every test of the fixture in the same process, so registration is repeated and
    // has to tolerate that.
    void SetUp() override { game::RegisterGameTypes(); }
    AssetRegistry assets;
    // Must stay declared after assets: members are built in order and destroyed in reverse, so the
    // reference is valid for the loader's whole life.
    AssetLoader loader{assets};
};

TEST_F(SharedValueTest, SettingADifferentValueRaisesTheChangeAndHistoryChannels) {
    auto* health = assets.Create<SharedVariable<int>>("Health");
    auto* changed = assets.Create<EventChannel<int>>("HealthChanged");
    auto* history = assets.Create<EventChannel<ValuePair<int>>>("HealthHistory");
    health->changeChannel = changed;
    health->historyChannel = history;
    std::vector<int> changes;
    std::vector<std::pair<int, int>> pairs;
    changed->Register(&changes, [&](int v) { changes.push_back(v); });
    history->Register(&pairs, [&](ValuePair<int> p) { pairs.emplace_back(p.Item1, p.Item2); });

    // The variable starts at 0. The second 5 and the second -1 equal the stored value and raise
    // nothing, so six calls give four changes; the later 0 counts because -1 came before it.
    for (const int v : {5, 5, -1, -1, 0, 7}) {
        health->SetValue(v);
    }

    EXPECT_EQ(health->Value(), 7);
    EXPECT_EQ(changes, (std::vector<int>{5, -1, 0, 7}));
    // Item1 is the new value and Item2 the one it replaced: the first pair is 5 over the initial
    // 0.
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{5, 0}, {-1, 5}, {0, -1}, {7, 0}}));
}

TEST_F(SharedValueTest, AListenerReadsTheNewValueAndAVariableWithoutChannelsJustStores) {
    auto* name = assets.Create<SharedVariable<std::string>>("PlayerName");
    name->SetValue("ada");
    EXPECT_EQ(name->Value(), "ada");

    auto* changed = assets.Create<EventChannel<std::string>>("NameChanged");
    name->changeChannel = changed;
    std::string seenInside;
    // The argument is ignored and the variable is read instead, which shows that the value is
    // stored before the channel is raised.
    changed->Register(&seenInside, [&](std::string) { seenInside = name->Value(); });
    name->SetValue("grace");
    EXPECT_EQ(seenInside, "grace");
}

TEST_F(SharedValueTest, ConstantsAndVariablesTakeTheirValuesFromContent) {
    auto* constant = assets.Create<SharedConstant<float>>("Gravity");
    auto* variable = assets.Create<SharedVariable<int>>("Lives");
    auto* changed = assets.Create<EventChannel<int>>("LivesChanged");

    LoadField(*constant, "value", 9.5, loader);
    LoadField(*variable, "value", 3, loader);
    LoadField(*variable, "changeChannel", "LivesChanged", loader);
    // An unknown name records one failure through the loader and does not stop the test, so the
    // fields loaded before it can still be checked.
    LoadField(*variable, "historyChannel", "Missing", loader);

    EXPECT_EQ(constant->Value(), 9.5f);
    EXPECT_EQ(variable->Value(), 3);
    EXPECT_EQ(variable->changeChannel.get(), changed);
    EXPECT_EQ(loader.failures, (std::vector<std::string>{"no asset \"Missing\""}));
}

TEST_F(SharedValueTest, AValueRefReadsItsSourceAndWritesThroughToAVariableOnly) {
    auto* variable = assets.Create<SharedVariable<int>>("Coins");
    auto* constant = assets.Create<SharedConstant<int>>("MaxCoins");
    LoadField(*constant, "value", 50, loader);
    auto* changed = assets.Create<EventChannel<int>>("CoinsChanged");
    variable->changeChannel = changed;
    int raised = 0;
    changed->Register(&raised, [&](int) { ++raised; });

    // A value ref has three sources: its own literal, a constant asset or a variable asset.
    ValueRef<int> literal = 4;
    ValueRef<int> fromConstant;
    fromConstant.constant = constant;
    ValueRef<int> fromVariable;
    fromVariable.variable = variable;

    // The same write goes to all three: the literal changes itself, the constant ignores it and
    // stays 50, and the variable stores 6.
    literal.SetValue(6);
    fromConstant.SetValue(6);
    fromVariable.SetValue(6);

    EXPECT_EQ(literal.Value(), 6);
    EXPECT_EQ(fromConstant.Value(), 50) << "a constant is never written";
    EXPECT_EQ(constant->Value(), 50);
    EXPECT_EQ(fromVariable.Value(), 6);
    EXPECT_EQ(variable->Value(), 6);
    // Only the write through the variable raises, because the literal and the constant have no
    // part in its channel.
    EXPECT_EQ(raised, 1);
    variable->SetValue(9);
    EXPECT_EQ(fromVariable.Value(), 9) << "read through, not cached";
}

TEST_F(SharedValueTest, AValueRefLoadsEachContentForm) {
    auto* variable = assets.Create<SharedVariable<int>>("Speed");
    variable->SetValue(12);
    auto* constant = assets.Create<SharedConstant<int>>("Top");
    LoadField(*constant, "value", 30, loader);
    using Codec = engine::FieldCodec<ValueRef<int>>;

    struct Case {
        nlohmann::json content;
        int expected;
    };
    // A bare number is a literal, while an object with a variable or constant key names the asset
    // to read: 12 comes from Speed and 30 from Top.
    const std::vector<Case> cases = {
        {5, 5}, {nlohmann::json{{"variable", "Speed"}}, 12}, {nlohmann::json{{"constant", "Top"}}, 30}};
    for (const Case& c : cases) {
        ValueRef<int> field;
        Codec::Load(field, c.content, loader);
        EXPECT_EQ(field.Value(), c.expected) << c.content.dump();
        // Saving must give back the same form that was loaded, a reference and not the value it
        // currently reads.
        EXPECT_EQ(Codec::Save(field), c.content);
    }
    EXPECT_TRUE(loader.failures.empty());

    ValueRef<int> wrong;
    // Top exists, so the name lookup itself succeeds and the single failure comes from the type
    // check made after it.
    Codec::Load(wrong, nlohmann::json{{"variable", "Top"}}, loader);
    EXPECT_EQ(loader.failures.size(), 1u) << "a constant is not a variable";
}

} // namespace
