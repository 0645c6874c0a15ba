/*
 * Wipes the screen by writing a progress value into the overlay's material. StartFade sets the
 * direction and resets the clock, Update advances it along the curve, and EndFade stops the work
 * and either raises the completion channel or hides the overlay. Here fading in means covering the
 * screen, the reverse of FadeManager's naming.
 */
#include "game/ui/shell/FadeManagerBehaviour.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/registry/CurveCodec.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void FadeManagerBehaviour::Awake() {
    image = gameObject().GetComponentInChildren<engine::Image>(true);
    engine::Image* overlay = image.get();
    if (overlay == nullptr) {
        return;
    }
    overlay->material = fadeMaterial.get();
    const bool covered = startFaded && startFaded->Value();
    if (covered) {
        SetProgress(1.0f);
    }
    // An uncovered overlay is switched off until StartFade turns it on again.
    overlay->gameObject().SetActive(covered);
    // Running from the start, a covered screen opens by itself: that reveal is a fade too.
    if (covered && _running && engine::Trace::Enabled()) {
        engine::Trace::Emit("fade",
                            {{"by", "progress"}, {"cover", false}, {"seconds", transition.EndTime()}});
    }
}

void FadeManagerBehaviour::SetProgress(float progress) {
    if (engine::Material* material = fadeMaterial.get()) {
        material->SetFloat(kProgress, progress);
    }
}

void FadeManagerBehaviour::StartFade(bool cover) {
    if (startFaded && startFaded->Value() && cover) {
        // Already covered: only the completion, one frame on.
        startFaded->SetValue(false);
        StartRoutine(FadeCompletedNextFrame());
        return;
    }
    fadeIn = cover;
    _running = true;
    if (image) {
        image->gameObject().SetActive(true);
    }
    time = 0.0f;
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("fade",
                            {{"by", "progress"}, {"cover", cover}, {"seconds", transition.EndTime()}});
    }
}

void FadeManagerBehaviour::StartFadeIn(engine::Ref<engine::EventChannel<>> onComplete) {
    // Replaces the stored channel, which also stays in place for later plain StartFade calls.
    fadeCompleted = std::move(onComplete);
    StartFade(true);
}

void FadeManagerBehaviour::StartFadeOut(engine::Ref<engine::EventChannel<>> onComplete) {
    fadeCompleted = std::move(onComplete);
    StartFade(false);
}

// Waiting a frame means the channel is raised after the StartFade call has returned, and it is the
// channel stored at that later moment.
engine::Routine FadeManagerBehaviour::FadeCompletedNextFrame() {
    co_await engine::NextFrame{};
    if (engine::EventChannel<>* c = fadeCompleted.get()) {
        c->Raise();
    }
}

void FadeManagerBehaviour::Update() {
    if (!_running) {
        return;
    }
    // Without a shared time scale the fade runs at normal speed.
    const float scale = timeScale ? timeScale->Value() : 1.0f;
    const float end = transition.EndTime();
    // The clamp returns `end` itself on the last step, so the exact comparison below holds. With
    // an end of 0.5, a time of 0.48 and a step of 0.03, the result is 0.5 and not 0.51.
    time = std::min(time + engine::Time::deltaTime() * scale, end);
    const float progress = transition.Evaluate(time);
    // Uncovering plays the same curve mirrored: a curve value of 0.25 is written as 0.25 for a
    // cover and as 0.75 for an uncover.
    SetProgress(fadeIn ? progress : 1.0f - progress);
    if (time == 0.0f || time == end) {
        EndFade();
    }
}

void FadeManagerBehaviour::EndFade() {
    // Cleared before the channel is raised, so a listener that starts the next fade at once does
    // not have its running flag overwritten.
    _running = false;
    if (fadeIn) {
        if (engine::EventChannel<>* c = fadeCompleted.get()) {
            c->Raise();
        }
        return;
    }
    // Only the uncover hides the overlay; after a cover it stays active to keep the screen
    // covered.
    if (image) {
        image->gameObject().SetActive(false);
    }
}

void FadeManagerBehaviour::OnDestroy() {
    SetProgress(0.0f); // the shared material asset is left clear
}

void FadeManagerBehaviour::Describe(engine::TypeBuilder& t) {
    t.Field("fadeMaterial", &FadeManagerBehaviour::fadeMaterial);
    t.Field("transition", &FadeManagerBehaviour::transition);
    t.Field("timeScale", &FadeManagerBehaviour::timeScale);
    t.Field("fadeCompleted", &FadeManagerBehaviour::fadeCompleted);
    t.Field("startFaded", &FadeManagerBehaviour::startFaded);
    t.Operation("StartFade", &FadeManagerBehaviour::StartFade);
    t.Operation("StartFadeIn", &FadeManagerBehaviour::StartFadeIn);
    t.Operation("StartFadeOut", &FadeManagerBehaviour::StartFadeOut);
    t.Validate(&FadeManagerBehaviour::Validate);
}

void FadeManagerBehaviour::Validate(engine::Object& self, engine::FieldLoader& loader) {
    auto& fade = static_cast<FadeManagerBehaviour&>(self);
    // Update takes both the end time and the progress from this curve, so an empty one is refused
    // at load.
    if (fade.transition.empty()) {
        engine::FieldPath path(loader, "transition");
        loader.Fail("a fade needs a curve with at least one key");
    }
    engine::RequireAssigned(loader, fade.fadeMaterial.get() != nullptr, "fadeMaterial");
}

} // namespace game
