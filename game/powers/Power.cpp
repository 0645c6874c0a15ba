/*
 * Holds what powers have in common: the ladder of states they climb, the cooldown that fires them,
 * and the copying and checking of their templates. Clone turns a template into the player's copy;
 * on that copy UpgradePower moves currentPowerState and currentImprovementCount, while a
 * subclass's UpdatePower calls RunCooldown, which calls back into its RecursiveActivation.
 * Describe and Validate serve content loading instead.
 */
#include "game/powers/Power.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeRegistry.h"

namespace game {

Power::~Power() = default;

// With improvementsCount 4, evolving takes six calls: None to Base, Base to Improvement at count
// 1, three more to reach count 4, and a sixth that finds 4 >= 4. Further calls change nothing.
void Power::UpgradePower() {
    switch (currentPowerState) {
    case PowerState::Evolution:
        return;
    case PowerState::Improvement:
        // The last improvement still counts as improvable: the next choice evolves it.
        if (currentImprovementCount >= improvementsCount) {
            currentPowerState = PowerState::Evolution;
        } else {
            ++currentImprovementCount;
        }
        return;
    case PowerState::Base:
        currentPowerState = PowerState::Improvement;
        ++currentImprovementCount;
        return;
    case PowerState::None:
        currentPowerState = PowerState::Base;
        return;
    }
}

bool Power::RunCooldown(float cooldown) {
    elapsedTime += engine::Time::deltaTime();
    if (cooldown > elapsedTime) {
        return false;
    }
    // Fires before the reset, so whatever the activation writes to elapsedTime is lost. Time past
    // the cooldown is dropped as well: with a cooldown of 2.0, a count of 1.99 plus a frame of
    // 0.02 fires at 2.01 and restarts from 0, not 0.01.
    RecursiveActivation();
    elapsedTime = 0.0f;
    return true;
}

std::unique_ptr<Power> Power::Clone() const {
    // By the concrete type, so a subclass's fields come along with the base ones. A power that refers
    // to itself refers to its copy; other references stay as they are.
    engine::CloneMap map;
    std::unique_ptr<Power> copy = engine::TypeRegistry::Instance().Clone(*this, map);
    if (copy == nullptr) {
        engine::Log::Error("power \"" + name() + "\" has an unregistered type and cannot be copied");
        return nullptr;
    }
    copy->setName(name());
    return copy;
}

// caster, currentPowerState, currentImprovementCount and elapsedTime are left out because they are
// run-time state, which a clone must start at its defaults.
void Power::Describe(engine::TypeBuilder& t) {
    t.Field("powerIcon", &Power::powerIcon);
    t.Field("powerEvolutionIcon", &Power::powerEvolutionIcon);
    t.Field("isAdditionalDash", &Power::isAdditionalDash);
    t.Field("powerName", &Power::powerName);
    t.Field("evolutionName", &Power::evolutionName);
    t.Field("baseDescription", &Power::baseDescription);
    t.Field("improvementDescription", &Power::improvementDescription);
    t.Field("evolutionDescription", &Power::evolutionDescription);
    t.Field("improvementsCount", &Power::improvementsCount).AtLeast(0);
    t.Field("powerCauseDamage", &Power::powerCauseDamage);
    t.Validate(&Power::Validate);
}

void Power::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& power = static_cast<const Power&>(self);
    const std::pair<const char*, const std::string*> required[] = {
        {"powerName", &power.powerName},
        {"evolutionName", &power.evolutionName},
        {"baseDescription", &power.baseDescription},
        {"improvementDescription", &power.improvementDescription},
        {"evolutionDescription", &power.evolutionDescription},
        {"powerIcon", &power.powerIcon},
        {"powerEvolutionIcon", &power.powerEvolutionIcon},
    };
    for (const auto& [name, value] : required) {
        if (value->empty()) {
            engine::FieldPath field(loader, name);
            loader.Fail("missing: a power's cards need every name, text and icon");
        }
    }
}

} // namespace game
