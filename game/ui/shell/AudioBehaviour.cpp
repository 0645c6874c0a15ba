/*
 * Plays a clip from a sound set when content calls PlaySound. The shared switch, the set and the
 * source are checked first, then the set supplies the clip and decides between a one-shot and
 * taking over the source.
 */
#include "game/ui/shell/AudioBehaviour.h"

#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"

namespace game {

void AudioBehaviour::PlaySound(engine::Ref<SoundSet> sound) {
    const SoundSet* set = sound.get();
    engine::AudioSource* source = audioSource.get();
    if (!audioStatus->Value() || set == nullptr || source == nullptr) {
        return;
    }
    // The clip is fetched once and kept, so the trace names the same clip that is played.
    const engine::AudioClip* clip = set->GetSound();
    if (clip == nullptr) {
        return;
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("sound", {{"set", set->name()}, {"clip", clip->name()}});
    }
    // A one-shot passes its volume with the call and leaves the source's clip and volume fields
    // alone; the other path overwrites both before Play.
    if (set->isOnePlayShoot) {
        source->PlayOneShot(*clip, set->volume);
        return;
    }
    source->clip = const_cast<engine::AudioClip*>(clip);
    source->volume = set->volume;
    source->Play();
}

void AudioBehaviour::Describe(engine::TypeBuilder& t) {
    t.Field("audioStatus", &AudioBehaviour::audioStatus);
    t.Field("audioSource", &AudioBehaviour::audioSource);
    t.Operation("PlaySound", &AudioBehaviour::PlaySound);
    t.Validate(&AudioBehaviour::Validate);
}

// A missing switch or source is an authoring fault; it is refused here rather than found in play.
void AudioBehaviour::Validate(engine::Object& self, engine::FieldLoader& loader) {
    auto& behaviour = static_cast<AudioBehaviour&>(self);
    engine::RequireAssigned(loader, behaviour.audioStatus.get() != nullptr, "audioStatus");
    engine::RequireAssigned(loader, behaviour.audioSource.get() != nullptr, "audioSource");
}

} // namespace game
