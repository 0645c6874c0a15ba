#pragma once

#include <string>
#include <vector>

#include "engine/assets/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace engine {
class Material;
class SceneObject;
class TypeBuilder;
} // namespace engine

namespace game {

class Hittable;

// What a hit looks like on the entity it lands on, so that every hit reads at a glance: its body
// flashes through the materials' "_Tint" for a moment, an effect of its Hittable's effect registry
// plays, and its damage rises above it as a floating number while the damage-number setting is on.
class HitFeedback : public engine::Component {
public:
    // The renderers under it flash (their own material instances); none means this object.
    engine::Ref<engine::SceneObject> body;
    engine::Color flashColor{1.0f, 1.0f, 1.0f, 1.0f};
    float flashAmount = 0.7f; // of the way from the tint to flashColor
    float flashTime = 0.12f;
    // Key of the effect to play in the Hittable's effect registry; empty for none.
    std::string hitEffect;
    bool damageNumbers = true;
    // The player's display setting; while it holds false no numbers show. None means always on.
    engine::Ref<engine::SharedVariable<bool>> damageNumbersSetting;
    engine::Color numberColor{1.0f, 0.92f, 0.35f, 1.0f};
    int numberFontSize = 24;
    float numberHeight = 2.2f; // above the origin, where the number starts
    float numberRise = 1.2f;
    float numberTime = 0.8f;

    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    struct Tinted {
        engine::Ref<engine::Material> material;
        engine::Color original;
    };

    void OnDamaged(int damageValue);
    void Flash();
    bool ShowsNumbers() const;
    engine::Routine FadeBack();

    engine::Ref<Hittable> _target;
    std::vector<Tinted> _tinted;
    engine::RoutineHandle _flashing;
};

} // namespace game
