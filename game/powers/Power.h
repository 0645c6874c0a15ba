#pragma once

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldHook.h"
#include "game/powers/PowerState.h"

namespace engine {
class FieldLoader;
class Object;
class TypeBuilder;
} // namespace engine

namespace game {

class Hittable;

// A power the player gains at level-up. Assets loaded from content are templates and stay as
// authored; play happens on a copy made by Clone(), which holds all run-time state and belongs to
// whoever hands it to the player (the player destroys it after DestroySequence).
class Power : public engine::Asset {
public:
    // Raised with the power's name each time a power fires (a bolt's chain, a wave, a laser blast,
    // a frost burst, a fist's blow), for what the player hears and feels.
    inline static engine::WorldHook<const std::string&> OnPowerFired;

    // Always the player; set when the power is added and again before every dash hook.
    engine::Ref<Hittable> caster;
    PowerState currentPowerState = PowerState::None;
    // 0 at Base, 1..improvementsCount while improving, kept on evolving.
    int currentImprovementCount = 0;
    // Sprite names for the choice cards.
    std::string powerIcon;
    std::string powerEvolutionIcon;
    bool isAdditionalDash = false;
    // The power's identity: an offered and an active power are the same when these are equal.
    std::string powerName;
    std::string evolutionName;
    std::string baseDescription;
    std::string improvementDescription;
    std::string evolutionDescription;
    int improvementsCount = 4;
    // Level 1 offers only powers that deal damage.
    bool powerCauseDamage = true;
    // Cooldown accumulator in scaled seconds, run by RunCooldown.
    float elapsedTime = 0.0f;

    ~Power() override = 0;

    // Hooks in slot order; each does nothing here except UpgradePower.
    // One-off set-up after a state change, called only from the power's own UpgradePower.
    virtual void SingleActivation() {}
    // One firing, called only from the power's own UpdatePower when its cooldown runs out.
    virtual void RecursiveActivation() {}
    virtual void BeforeDashActivation() {}
    virtual void AfterDashActivation() {}
    // None -> Base -> Improvement (count 1..improvementsCount) -> Evolution. Overrides run this
    // first and then react to the new state.
    virtual void UpgradePower();
    virtual void UpdatePower() {}
    virtual void DestroySequence() {}
    virtual void OnAddPower() {}

    // A fresh, unregistered copy of this power with every authored field of its concrete type,
    // run-time state at its defaults. Null (and an error logged) when the concrete type is not
    // registered.
    std::unique_ptr<Power> Clone() const;

    static void Describe(engine::TypeBuilder& t);
    // Content check: the card texts and icons are authored and the improvement count is not negative.
    static void Validate(engine::Object& self, engine::FieldLoader& loader);

protected:
    // The shared cooldown: adds this frame's scaled time and fires RecursiveActivation once
    // `cooldown` is reached, starting the count again. Call it from UpdatePower only while the
    // power is not busy with a previous firing. Returns whether it fired.
    bool RunCooldown(float cooldown);
};

} // namespace game
