#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class TypeBuilder;

// Plays clips: its own current clip on a channel of its own (a new Play cuts the last one), or
// one-shots that overlap whatever is sounding.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;

    void Play();
    void PlayOneShot(const AudioClip& shot, float shotVolume);
    void Stop();
    // Sounding, counted in the clip's length from the last Play (the same with or without a device).
    bool isPlaying() const;

    void OnDestroy() override;

    static void Describe(TypeBuilder& t);

private:
    int _channel = -1;
    double _playingUntil = -1.0;
};

} // namespace engine
