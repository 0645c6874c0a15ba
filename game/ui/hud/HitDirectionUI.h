#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Image;
class TypeBuilder;
} // namespace engine

namespace game {

class PlayerController;

// Shows where a hit on the player came from: the screen edges facing its source flash and fade,
// the nearer the source lies to an edge's side the brighter that edge. A hit with no direction
// (a burn) shows nothing here.
class HitDirectionUI : public engine::Component {
public:
    engine::Ref<engine::Image> top;
    engine::Ref<engine::Image> bottom;
    engine::Ref<engine::Image> left;
    engine::Ref<engine::Image> right;
    float showTime = 0.6f; // [Units: s] of the fade
    float peakAlpha = 0.7f;

    void Update() override;
    void OnDestroy() override;

    // How bright each edge (top, bottom, left, right) shows a source lying `toward` from the
    // player, given the screen's right and up on the ground.
    static std::array<float, 4> EdgeWeights(engine::Vec3 toward, engine::Vec3 screenRight,
                                            engine::Vec3 screenUp);

    static void Describe(engine::TypeBuilder& t);

private:
    void Follow(PlayerController* player);
    void OnPlayerHit();
    void Fade();

    engine::Ref<PlayerController> _player;
    std::array<float, 4> _weights{};
    float _left = 0.0f;
};

} // namespace game
