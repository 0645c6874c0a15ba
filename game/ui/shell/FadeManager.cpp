/*
 * Runs screen fades as one or two opacity tweens on an overlay image. Every fade goes through
 * Half, which starts a tween and runs a callback when it completes; the two-part fades start their
 * second Half from the first one's callback. Channel overloads wrap the channel with RaiseOf and
 * then follow the same path as callbacks.
 */
#include "game/ui/shell/FadeManager.h"

#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/tween/TweenShortcuts.h"

namespace game {

void FadeManager::Awake() {
    _instance = this; // a later fade manager replaces an earlier one
}

// Only sets the opacity: the screen stays covered until a fade in is requested.
void FadeManager::Start() {
    if (startFaded && fadeImage) {
        fadeImage->color.a = 1.0f;
    }
}

// The channel is captured by value and resolved when the callback runs, not when the fade starts.
// An unset channel still gives a callable callback, which then does nothing.
FadeManager::Callback FadeManager::RaiseOf(engine::Ref<engine::EventChannel<>> channel) {
    return [channel] {
        if (engine::EventChannel<>* c = channel.get()) {
            c->Raise();
        }
    };
}

void FadeManager::Half(float alpha, float seconds, Callback then) {
    // Without an overlay no tween starts, so `then` is not called either, and a chained second
    // half does not begin.
    engine::Image* image = fadeImage.get();
    if (image == nullptr) {
        return;
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("fade", {{"by", "opacity"}, {"to", alpha}, {"seconds", seconds}});
    }
    engine::tween::Fade(*image, alpha, seconds).SetEase(fadeEaseType).OnComplete([then = std::move(then)] {
        if (then) {
            then();
        }
    });
}

void FadeManager::FadeOut(engine::Ref<engine::EventChannel<>> eventFadeOver) {
    Half(FadeOutValue, fadeDuration.Value(), RaiseOf(std::move(eventFadeOver)));
}

void FadeManager::FadeIn(engine::Ref<engine::EventChannel<>> eventFadeOver) {
    Half(FadeInValue, fadeDuration.Value(), RaiseOf(std::move(eventFadeOver)));
}

void FadeManager::FadeIn(float time, engine::Ref<engine::EventChannel<>> eventFadeOver, Callback callback) {
    // The channel is raised before the callback runs, both after the overlay has become clear.
    Half(FadeInValue, time, [raise = RaiseOf(std::move(eventFadeOver)), callback = std::move(callback)] {
        raise();
        if (callback) {
            callback();
        }
    });
}

void FadeManager::FadeComplete() {
    Half(FadeOutValue, fadeDuration.Value(), [this] { FadeIn(); });
}

// The given time applies to each half, so FadeComplete(0.5) takes about one second in total.
void FadeManager::FadeComplete(float time) {
    Half(FadeOutValue, time, [this, time] { FadeIn(time); });
}

void FadeManager::FadeCompleteWithEventBetween(engine::Ref<engine::EventChannel<>> eventWhileTransition) {
    FadeCompleteWithEventBetween(RaiseOf(std::move(eventWhileTransition)));
}

void FadeManager::FadeCompleteWithEventBetween(Callback callbackWhileTransition) {
    // The uncover reads its default duration after the cover.
    Half(FadeOutValue, fadeDuration.Value(), [this, between = std::move(callbackWhileTransition)] {
        // Runs while the overlay is fully opaque, which lets a listener change what is behind it
        // unseen. The uncover starts only after this returns.
        if (between) {
            between();
        }
        FadeIn();
    });
}

void FadeManager::FadeCompleteWithEventBetween(float time,
                                               engine::Ref<engine::EventChannel<>> eventWhileTransition) {
    FadeCompleteWithEventBetween(time, RaiseOf(std::move(eventWhileTransition)));
}

void FadeManager::FadeCompleteWithEventBetween(float time, Callback callbackWhileTransition) {
    Half(FadeOutValue, time, [this, time, between = std::move(callbackWhileTransition)] {
        if (between) {
            between();
        }
        FadeIn(time);
    });
}

void FadeManager::FadeCompleteWithEventAfter(engine::Ref<engine::EventChannel<>> eventAfterTransition) {
    // RaiseOf returns a Callback, so this picks the callback overload rather than calling itself.
    FadeCompleteWithEventAfter(RaiseOf(std::move(eventAfterTransition)));
}

void FadeManager::FadeCompleteWithEventAfter(Callback callbackAfterTransition) {
    // The lambda is mutable so that the stored callback can be moved into FadeIn. That empties the
    // capture, which suits a completion that runs once per fade.
    Half(FadeOutValue, fadeDuration.Value(),
         [this, after = std::move(callbackAfterTransition)]() mutable { FadeIn(std::move(after)); });
}

void FadeManager::FadeCompleteWithEventAfter(float time,
                                             engine::Ref<engine::EventChannel<>> eventAfterTransition) {
    FadeCompleteWithEventAfter(time, RaiseOf(std::move(eventAfterTransition)));
}

void FadeManager::FadeCompleteWithEventAfter(float time, Callback callbackAfterTransition) {
    // The same time is captured for the second half, and the callback is handed on to it, so it
    // runs once the screen is clear again.
    Half(FadeOutValue, time, [this, time, after = std::move(callbackAfterTransition)]() mutable {
        FadeIn(time, std::move(after));
    });
}

void FadeManager::Describe(engine::TypeBuilder& t) {
    t.Field("fadeImage", &FadeManager::fadeImage);
    t.Field("startFaded", &FadeManager::startFaded);
    t.Field("color", &FadeManager::color);
    t.Field("fadeDuration", &FadeManager::fadeDuration);
    t.Field("fadeEaseType", &FadeManager::fadeEaseType);
    // The scene binds one operation per name; these are the forms content calls.
    t.Operation("FadeOut", static_cast<void (FadeManager::*)()>(&FadeManager::FadeOut));
    t.Operation("FadeIn", static_cast<void (FadeManager::*)()>(&FadeManager::FadeIn));
    t.Operation("FadeComplete", static_cast<void (FadeManager::*)()>(&FadeManager::FadeComplete));
    // The cast selects the overload taking a channel, since the bare name of an overloaded method
    // is ambiguous here.
    t.Operation("FadeCompleteWithEventBetween",
                static_cast<void (FadeManager::*)(engine::Ref<engine::EventChannel<>>)>(
                    &FadeManager::FadeCompleteWithEventBetween));
    t.Operation("FadeCompleteWithEventAfter",
                static_cast<void (FadeManager::*)(engine::Ref<engine::EventChannel<>>)>(
                    &FadeManager::FadeCompleteWithEventAfter));
}

} // namespace game
