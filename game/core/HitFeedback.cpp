/*
 * Makes damage visible on the entity it lands on. Start subscribes to the Hittable on the same
 * object and records each material's tint; after that the OnDamaged hook drives the flash, the
 * optional effect, the floating number and a trace entry. The recorded tints are shared by Flash,
 * which mixes from them, and FadeBack, which writes them back, so they must keep the colours from
 * before the first flash. OnDestroy ends the subscription.
 */
#include "game/core/HitFeedback.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Hittable.h"
#include "game/core/UtilClass.h"

namespace game {

namespace {
constexpr const char* kTint = "_Tint";

// Alpha is taken from `from`, so a flash leaves transparency alone. Red going from 0.2 to 1.0 with
// amount 0.7 gives 0.2 + 0.8 * 0.7 = 0.76.
engine::Color Mix(const engine::Color& from, const engine::Color& to, float amount) {
    const float t = std::clamp(amount, 0.0f, 1.0f);
    return engine::Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                         from.b + (to.b - from.b) * t, from.a};
}
} // namespace

void HitFeedback::Start() {
    Hittable* target = GetComponent<Hittable>();
    if (target == nullptr) {
        return;
    }
    _target = target;
    target->OnDamaged.Add(this, [this](int damageValue) { OnDamaged(damageValue); });
    engine::SceneObject& root = body ? *body : gameObject();
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        // The renderer's own instance, so that only this entity flashes.
        if (engine::Material* material = renderer->material()) {
            // The colour is read once, before any hit. Read at hit time, it could be a tint in
            // mid-flash, which FadeBack would then make permanent.
            _tinted.push_back({engine::Ref<engine::Material>(material), material->GetColor(kTint)});
        }
    }
}

void HitFeedback::OnDestroy() {
    if (Hittable* target = _target.get()) {
        target->OnDamaged.Remove(this);
    }
}

void HitFeedback::OnDamaged(int damageValue) {
    Flash();
    Hittable* target = _target.get();
    // HasEffect is asked first because TriggerEffect logs an error for a key that is not
    // registered.
    if (!hitEffect.empty() && target != nullptr && target->HasEffect(hitEffect)) {
        target->TriggerEffect(hitEffect);
    }
    const bool number = ShowsNumbers();
    if (number) {
        const engine::Vec3 start(0.0f, numberHeight, 0.0f);
        UtilClass::CreateWorldTextPopup(&transform(), std::to_string(damageValue), start, numberFontSize,
                                        numberColor, start + engine::Vec3(0.0f, numberRise, 0.0f),
                                        numberTime);
    }
    engine::Trace::Detail("hitFeedback", [&] {
        return nlohmann::json{{"target", gameObject().name()}, {"amount", damageValue}, {"number", number}};
    });
}

bool HitFeedback::ShowsNumbers() const {
    const engine::SharedVariable<bool>* setting = damageNumbersSetting.get();
    // Both switches must be on; a setting that is not assigned counts as on.
    return damageNumbers && (setting == nullptr || setting->Value());
}

void HitFeedback::Flash() {
    // The negated comparison also turns away a NaN flashTime, which `flashTime <= 0` would let
    // through.
    if (_tinted.empty() || !(flashTime > 0.0f)) {
        return;
    }
    // A hit during a flash starts it again from full strength.
    if (_flashing) {
        // Left running, the old routine would restore the tint too early: with flashTime 0.12 and
        // hits at 0 and 0.10 s, it would end the second flash after 0.02 s.
        StopRoutine(_flashing);
    }
    for (const Tinted& entry : _tinted) {
        if (engine::Material* material = entry.material.get()) {
            // Mixing from the original, not the current colour, keeps rapid hits from creeping
            // ever closer to flashColor.
            material->SetColor(kTint, Mix(entry.original, flashColor, flashAmount));
        }
    }
    _flashing = StartRoutine(FadeBack());
}

engine::Routine HitFeedback::FadeBack() {
    co_await engine::Seconds{flashTime};
    for (const Tinted& entry : _tinted) {
        if (engine::Material* material = entry.material.get()) {
            material->SetColor(kTint, entry.original);
        }
    }
}

void HitFeedback::Describe(engine::TypeBuilder& t) {
    t.Field("body", &HitFeedback::body);
    t.Field("flashColor", &HitFeedback::flashColor);
    t.Field("flashAmount", &HitFeedback::flashAmount).InRange(0.0, 1.0);
    t.Field("flashTime", &HitFeedback::flashTime).AtLeast(0.0).Unit("s");
    t.Field("hitEffect", &HitFeedback::hitEffect);
    t.Field("damageNumbers", &HitFeedback::damageNumbers);
    t.Field("damageNumbersSetting", &HitFeedback::damageNumbersSetting);
    t.Field("numberColor", &HitFeedback::numberColor);
    t.Field("numberFontSize", &HitFeedback::numberFontSize).AtLeast(1.0);
    t.Field("numberHeight", &HitFeedback::numberHeight).Unit("wu");
    t.Field("numberRise", &HitFeedback::numberRise).Unit("wu");
    t.Field("numberTime", &HitFeedback::numberTime).AtLeast(0.01).Unit("s");
}

} // namespace game
