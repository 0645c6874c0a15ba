/*
 * Turns a hit's direction into four edge brightnesses and fades them out over showTime. Update
 * first makes sure the damage handler sits on the current player, then fades; the handler itself
 * just stores _weights and refills _left, and Fade later writes both into the images' alpha.
 */
#include "game/ui/hud/HitDirectionUI.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/UtilClass.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

engine::Vec3 Flat(engine::Vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    // A vector with almost no ground part becomes exactly zero instead of being divided by a tiny
    // length; OnPlayerHit relies on that to spot a hit without direction.
    return length > 1e-5f ? v / length : engine::Vec3(0.0f);
}

} // namespace

std::array<float, 4> HitDirectionUI::EdgeWeights(engine::Vec3 toward, engine::Vec3 screenRight,
                                                 engine::Vec3 screenUp) {
    const engine::Vec3 to = Flat(toward);
    const float x = glm::dot(to, Flat(screenRight));
    const float y = glm::dot(to, Flat(screenUp));
    // With right (1,0,0) and up (0,0,1), a source toward (3,0,4) flattens to (0.6,0,0.8) and gives
    // top 0.8, bottom 0, left 0, right 0.6. Opposite edges never light together, as one of each
    // pair is clamped to 0.
    return {std::max(0.0f, y), std::max(0.0f, -y), std::max(0.0f, -x), std::max(0.0f, x)};
}

// Each level brings its own player: the handler moves to the new one.
void HitDirectionUI::Follow(PlayerController* player) {
    if (player == _player.get()) {
        return;
    }
    if (PlayerController* old = _player.get()) {
        old->OnDamaged.Remove(this);
    }
    _player = player;
    // A flash still fading from the previous player's hit ends here.
    _left = 0.0f;
    if (player != nullptr) {
        player->OnDamaged.Add(this, [this](int) { OnPlayerHit(); });
    }
}

void HitDirectionUI::OnDestroy() {
    if (PlayerController* old = _player.get()) {
        // The handler captures this, so it must not stay on a player that outlives the component.
        old->OnDamaged.Remove(this);
    }
}

void HitDirectionUI::OnPlayerHit() {
    const PlayerController* player = _player.get();
    if (player == nullptr || glm::length(Flat(player->LastDamageDirection())) <= 0.0f) {
        return;
    }
    // The damage travelled along lastDamageDirection: its source lies the other way.
    const engine::Vec3 toward = -player->LastDamageDirection();
    // World axes stand in for the screen's when there is no main camera.
    engine::Vec3 screenRight = engine::math::Right;
    engine::Vec3 screenUp = engine::math::Forward;
    if (engine::Camera* camera = UtilClass::MainCamera()) {
        screenRight = camera->transform().right();
        screenUp = camera->transform().forward();
    }
    // A new hit replaces the earlier weights and restarts the fade; hits are not added up.
    _weights = EdgeWeights(toward, screenRight, screenUp);
    _left = showTime;
    if (engine::Trace::Enabled()) {
        const engine::Vec3 to = Flat(toward);
        engine::Trace::Emit(
            "hitDirection",
            {{"toward", nlohmann::json::array({to.x, to.z})},
             {"edges", nlohmann::json::array({_weights[0], _weights[1], _weights[2], _weights[3]})}});
    }
}

void HitDirectionUI::Update() {
    Follow(PlayerController::Instance());
    Fade();
}

void HitDirectionUI::Fade() {
    _left = std::max(0.0f, _left - engine::Time::deltaTime());
    // With peakAlpha 0.7, showTime 0.6 and 0.3 s left the strength is 0.35, so an edge of weight
    // 0.8 gets alpha 0.28. A showTime of 0 shows nothing and avoids the division.
    const float strength = showTime > 0.0f ? peakAlpha * _left / showTime : 0.0f;
    // Must keep the order in which EdgeWeights returns its values.
    const engine::Ref<engine::Image>* edges[4] = {&top, &bottom, &left, &right};
    for (int i = 0; i < 4; ++i) {
        if (engine::Image* image = edges[i]->get()) {
            image->color.a = strength * _weights[static_cast<std::size_t>(i)];
        }
    }
}

void HitDirectionUI::Describe(engine::TypeBuilder& t) {
    t.Field("top", &HitDirectionUI::top);
    t.Field("bottom", &HitDirectionUI::bottom);
    t.Field("left", &HitDirectionUI::left);
    t.Field("right", &HitDirectionUI::right);
    t.Field("showTime", &HitDirectionUI::showTime).AtLeast(0).AtMost(10).Unit("s");
    t.Field("peakAlpha", &HitDirectionUI::peakAlpha).InRange(0.0, 1.0);
}

} // namespace game
