/*
 * Shows a coming blow by squashing and tinting a body and growing a ground ring. Start records the
 * resting scales and tints, Begin opens a wind-up, Update advances it while the game is playing,
 * and End puts the resting look back. A positive _duration is what marks the tell as active.
 */
#include "game/enemies/WindUpTell.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameStatus.h"

namespace game {

namespace {
constexpr const char* kTint = "_Tint";
} // namespace

engine::SceneObject* WindUpTell::Body() {
    if (engine::SceneObject* b = body.get()) {
        return b;
    }
    // The fallback searches direct children only, and runs again on each call because the result
    // is not stored.
    for (engine::Transform* child : transform().children()) {
        if (child->gameObject().name() == "Body") {
            return &child->gameObject();
        }
    }
    return nullptr;
}

void WindUpTell::Start() {
    if (engine::SceneObject* b = Body()) {
        // Show and End both work from these resting values, so scaling and tinting do not compound
        // from frame to frame.
        _bodyScale = b->transform().localScale();
        for (engine::MeshRenderer* renderer : b->GetComponentsInChildren<engine::MeshRenderer>()) {
            if (engine::Material* material = renderer->material()) {
                _tinted.push_back({engine::Ref<engine::Material>(material), material->GetColor(kTint)});
            }
        }
    }
    if (engine::SceneObject* r = ring.get()) {
        _ringScale = r->transform().localScale();
        r->SetActive(false);
    }
}

void WindUpTell::Begin(float seconds) {
    // The floor keeps a zero-length wind-up active and keeps Update from dividing by zero.
    _duration = std::max(seconds, 1e-3f);
    _elapsed = 0.0f;
    if (engine::SceneObject* r = ring.get()) {
        r->SetActive(true);
    }
    Show(0.0f);
}

void WindUpTell::End() {
    if (!Active()) {
        return;
    }
    _duration = 0.0f;
    if (engine::SceneObject* r = ring.get()) {
        r->SetActive(false);
    }
    if (engine::SceneObject* b = Body()) {
        b->transform().setLocalScale(_bodyScale);
    }
    for (const Tinted& entry : _tinted) {
        if (engine::Material* material = entry.material.get()) {
            material->SetColor(kTint, entry.original);
        }
    }
}

void WindUpTell::Update() {
    if (!Active() || !GameStatus::IsPlaying()) {
        return;
    }
    _elapsed += engine::Time::deltaTime();
    // Past its duration the tell holds its full look until End is called.
    Show(std::clamp(_elapsed / _duration, 0.0f, 1.0f));
}

void WindUpTell::Show(float progress) {
    if (engine::SceneObject* b = Body()) {
        // At full progress a squash of 0.2 leaves 0.8 of the height and widens x and z to 1.1
        // times.
        const float down = squash * progress;
        b->transform().setLocalScale({_bodyScale.x * (1.0f + down * 0.5f), _bodyScale.y * (1.0f - down),
                                      _bodyScale.z * (1.0f + down * 0.5f)});
    }
    if (engine::SceneObject* r = ring.get()) {
        const float size = 1.0f / 3.0f + progress * 2.0f / 3.0f;
        r->transform().setLocalScale({_ringScale.x * size, _ringScale.y, _ringScale.z * size});
    }
    // With glowAmount 0.65, a channel resting at 0.5 with a glow of 1.0 reaches 0.825 at full
    // progress; alpha stays as it was.
    const float glow = glowAmount * progress;
    for (const Tinted& entry : _tinted) {
        if (engine::Material* material = entry.material.get()) {
            const engine::Color& from = entry.original;
            material->SetColor(kTint, {from.r + (glowColor.r - from.r) * glow,
                                       from.g + (glowColor.g - from.g) * glow,
                                       from.b + (glowColor.b - from.b) * glow, from.a});
        }
    }
}

void WindUpTell::Describe(engine::TypeBuilder& t) {
    t.Field("body", &WindUpTell::body);
    t.Field("ring", &WindUpTell::ring);
    t.Field("glowColor", &WindUpTell::glowColor);
    t.Field("glowAmount", &WindUpTell::glowAmount).InRange(0.0, 1.0);
    t.Field("squash", &WindUpTell::squash).InRange(0.0, 0.9);
}

} // namespace game
