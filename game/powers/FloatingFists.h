#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/powers/Power.h"

namespace engine {
class FieldLoader;
class Object;
class SceneObject;
} // namespace engine

namespace game {

class FistsProjectile;

// A ring of fists orbiting the player, hurting and knocking back the enemies they touch. Each
// improvement adds fists; the evolution adds a second ring turning the other way, shares the fists
// between the two rings and switches to evolution fists.
class FloatingFists : public Power {
public:
    static constexpr const char* kClockWiseName = "ClockWise Parent";
    static constexpr const char* kCounterClockWiseName = "Counter ClockWise Parent";
    // Fists ride at this height, whatever the player's.
    static constexpr float kFistHeight = 1.0f;

    engine::Ref<FistsProjectile> fistTemplate;
    // Degrees per second.
    float fistsSpeed = 0.0f;
    int fistsCount = 1;
    float fistDistance = 2.5f;
    float offsetY = 1.0f;
    // Share of the player's dash damage that a fist deals, on top of 1.
    float fistDamageMultiplier = 0.5f;
    float knockBackForce = 5.0f;
    int additionalFists = 1;
    engine::Ref<FistsProjectile> evolutionFistsTemplate;
    std::vector<engine::Ref<FistsProjectile>> fists;
    engine::Ref<engine::SceneObject> clockWiseParent;
    engine::Ref<engine::SceneObject> counterClockWiseParent;

    void SingleActivation() override;
    void UpgradePower() override;
    std::vector<CardFigure> Figures() const override;
    std::vector<CardFigure> FiguresAfterUpgrade() const override;
    void DestroySequence() override;

    // Ground-plane place at `angle` degrees round the caster, at the fists' height.
    engine::Vec3 GetPositionAtAngle(float distance, float angle) const;

    static void Describe(engine::TypeBuilder& t);

private:
    engine::SceneObject* MakeRing(const char* name, float speed) const;
    void ClearFists();
    static void Validate(engine::Object& self, engine::FieldLoader& loader);
};

} // namespace game
