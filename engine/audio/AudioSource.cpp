/*
 * Play sounds the current clip on a channel that is reserved when first needed and kept until
 * OnDestroy. PlayOneShot passes -1 instead, leaving the choice of channel to the back end.
 * isPlaying compares the clock with the end time Play stored, so it never asks the device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/registry/TypeBuilder.h"

namespace engine {

namespace {
AudioBackend& BackendOf(const Component& component) {
    return component.gameObject().world().GetService<AudioSystem>().backend();
}
} // namespace

void AudioSource::Play() {
    const AudioClip* current = clip.get();
    if (current == nullptr) {
        return;
    }
    AudioBackend& backend = BackendOf(*this);
    // If no channel can be reserved this stays -1, so the clip plays like a one-shot and the next
    // Play tries again.
    if (_channel < 0) {
        _channel = backend.ReserveChannel();
    }
    backend.Play(*current, volume, _channel);
    _playingUntil = Time::unscaledTime() + current->Length();
}

void AudioSource::PlayOneShot(const AudioClip& shot, float shotVolume) {
    BackendOf(*this).Play(shot, shotVolume, -1);
}

void AudioSource::Stop() {
    BackendOf(*this).Stop(_channel);
    _playingUntil = -1.0;
}

bool AudioSource::isPlaying() const {
    return Time::unscaledTime() < _playingUntil;
}

void AudioSource::OnDestroy() {
    if (_channel >= 0) {
        BackendOf(*this).ReleaseChannel(_channel);
        _channel = -1;
    }
}

void AudioSource::Describe(TypeBuilder& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume).InRange(0, 1);
}

} // namespace engine
