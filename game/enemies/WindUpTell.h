#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Material;
class SceneObject;
class TypeBuilder;
} // namespace engine

namespace game {

// What a blow about to land looks like, so that the player can read it and dash away: over the
// wind-up the body flattens and glows toward a warning colour, and a ring on the ground grows to
// the reach of the blow. Driven by the enemy that winds up; runs on scaled time.
class WindUpTell : public engine::Component {
public:
    // Squashes and glows (its renderers' own material instances); none means this object's "Body".
    engine::Ref<engine::SceneObject> body;
    // Shown only during a wind-up, scaled from a third of its size to its full size.
    engine::Ref<engine::SceneObject> ring;
    engine::Color glowColor{1.0f, 0.95f, 0.8f, 1.0f};
    float glowAmount = 0.65f; // [Limit: 0 to 1] of the way from the tint to glowColor at the blow
    float squash = 0.2f;      // [Limit: 0 to 0.9] of the body's height lost at the blow

    void Start() override;
    void Update() override;

    void Begin(float seconds);
    void End();
    bool Active() const { return _duration > 0.0f; }

    static void Describe(engine::TypeBuilder& t);

private:
    struct Tinted {
        engine::Ref<engine::Material> material;
        engine::Color original;
    };

    void Show(float progress);
    engine::SceneObject* Body();

    std::vector<Tinted> _tinted;
    engine::Vec3 _bodyScale{1.0f};
    engine::Vec3 _ringScale{1.0f};
    float _duration = 0.0f;
    float _elapsed = 0.0f;
};

} // namespace game
