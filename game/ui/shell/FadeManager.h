/*
 * Declares a screen fader whose simple overloads all reduce to one private step, Half, given a
 * target opacity, a duration and an optional callback. FadeOut heads for an opaque overlay and
 * FadeIn for a transparent one. Overloads without a time read fadeDuration at the moment of the
 * call, and those that take a channel or run a complete fade are defined outside the class.
 */
#pragma once

#include <functional>

#include "engine/assets/EventChannel.h"
#include "engine/assets/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldRef.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeBuilder;
}

namespace game {

// Covers and uncovers the screen by tweening a full-screen overlay's opacity, with a channel or a
// callback before, between or after the halves. Reached through Instance or the scene's wiring.
class FadeManager : public engine::Component {
public:
    using Callback = std::function<void()>;
    // These are opacities of the overlay, not of the scene: fading in ends at 0, with the screen
    // visible, and fading out ends at 1, with it covered.
    static constexpr float FadeInValue = 0.0f;
    static constexpr float FadeOutValue = 1.0f;

    static FadeManager* Instance() { return _instance.get(); }

    engine::Ref<engine::Image> fadeImage;
    bool startFaded = false;
    engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
    // Read through Value() at each call that gives no time, so a changed duration applies from the
    // next fade on.
    engine::ValueRef<float> fadeDuration{0.35f};
    engine::Ease fadeEaseType = engine::Ease::Linear;

    void Awake() override;
    void Start() override;

    // The empty braces make an empty Callback, meaning nothing follows the fade.
    void FadeOut() { Half(FadeOutValue, fadeDuration.Value(), {}); }
    void FadeOut(float time) { Half(FadeOutValue, time, {}); }
    void FadeOut(engine::Ref<engine::EventChannel<>> eventFadeOver);
    // The callback is taken by value and moved on, which spares a second copy of whatever it
    // captures.
    void FadeOut(Callback callback) { Half(FadeOutValue, fadeDuration.Value(), std::move(callback)); }
    void FadeOut(float time, Callback callback) { Half(FadeOutValue, time, std::move(callback)); }
    void FadeIn() { Half(FadeInValue, fadeDuration.Value(), {}); }
    void FadeIn(float time) { Half(FadeInValue, time, {}); }
    void FadeIn(engine::Ref<engine::EventChannel<>> eventFadeOver);
    void FadeIn(Callback callback) { Half(FadeInValue, fadeDuration.Value(), std::move(callback)); }
    void FadeIn(float time, Callback callback) { Half(FadeInValue, time, std::move(callback)); }
    void FadeIn(float time, engine::Ref<engine::EventChannel<>> eventFadeOver, Callback callback);
    void FadeComplete();
    void FadeComplete(float time);
    void FadeCompleteWithEventBetween(engine::Ref<engine::EventChannel<>> eventWhileTransition);
    void FadeCompleteWithEventBetween(Callback callbackWhileTransition);
    void FadeCompleteWithEventBetween(float time, engine::Ref<engine::EventChannel<>> eventWhileTransition);
    void FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition);
    void FadeCompleteWithEventAfter(engine::Ref<engine::EventChannel<>> eventAfterTransition);
    void FadeCompleteWithEventAfter(Callback callbackAfterTransition);
    void FadeCompleteWithEventAfter(float time, engine::Ref<engine::EventChannel<>> eventAfterTransition);
    void FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition);

    static void Describe(engine::TypeBuilder& t);

private:
    // One half: the overlay's opacity to `alpha` over `seconds`, then `then` (if any).
    void Half(float alpha, float seconds, Callback then);
    // Gives a channel the Callback form that Half accepts. Static, so it needs no fader to build
    // one.
    static Callback RaiseOf(engine::Ref<engine::EventChannel<>> channel);

    // One reference shared by the whole class, and what Instance reads. Being inline, it is
    // defined here and needs no separate definition in a source file.
    inline static engine::WorldRef<FadeManager> _instance;
};

} // namespace game
