#pragma once

#include <string>
#include <vector>

#include "engine/assets/EventChannel.h"
#include "engine/core/Ref.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeRegistry.h"
#include "game/powers/Power.h"

namespace game::testing {

// A power that fires on the shared cooldown, reacts to its upgrades as the real powers do, and
// records every hook it receives, in order.
class RecordingPower : public Power {
public:
    // Authored, to check that copies carry a subclass's own fields.
    float cooldown = 1.0f;
    int damage = 0;
    engine::Ref<engine::EventChannel<>> onFired;

    // Run-time.
    bool busy = false;
    std::vector<std::string> calls;

    using Power::RunCooldown;

    void SingleActivation() override { calls.push_back("SingleActivation"); }
    void RecursiveActivation() override {
        calls.push_back("RecursiveActivation");
        if (onFired) {
            onFired->Raise();
        }
    }
    void BeforeDashActivation() override { calls.push_back("BeforeDashActivation"); }
    void AfterDashActivation() override { calls.push_back("AfterDashActivation"); }
    void UpgradePower() override {
        Power::UpgradePower();
        calls.push_back("UpgradePower");
        SingleActivation();
    }
    void UpdatePower() override {
        calls.push_back("UpdatePower");
        if (!busy) {
            RunCooldown(cooldown);
        }
    }
    void DestroySequence() override { calls.push_back("DestroySequence"); }
    void OnAddPower() override { calls.push_back("OnAddPower"); }

    static void Describe(engine::TypeBuilder& t) {
        Power::Describe(t);
        t.Field("cooldown", &RecordingPower::cooldown);
        t.Field("damage", &RecordingPower::damage);
        t.Field("onFired", &RecordingPower::onFired);
    }

    static void Register() {
        engine::TypeRegistry::Instance().Register<RecordingPower>("TestRecordingPower");
    }
};

// Overrides nothing: the base behaviour of every hook.
class PlainPower : public Power {
public:
    static void Register() { engine::TypeRegistry::Instance().Register<PlainPower>("TestPlainPower"); }
};

} // namespace game::testing
