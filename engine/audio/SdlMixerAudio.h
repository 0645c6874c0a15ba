#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixBus.h"

namespace engine {

// The audio device through SDL2_mixer: the mixer opens it and plays the game's mix bus as its music
// stream. Create returns null (with the reason) when there is no device to open.
class SdlMixerAudio : public AudioBackend {
public:
    static std::unique_ptr<SdlMixerAudio> Create(std::string& error);
    ~SdlMixerAudio() override;

    int ReserveChannel() override;
    void ReleaseChannel(int channel) override;
    void Play(const AudioClip& clip, float volume, int channel) override;
    void Stop(int channel) override;
    void ForgetClips() override;

private:
    SdlMixerAudio() = default;
    // The mixer's music callback, on the audio thread.
    static void Feed(void* self, std::uint8_t* stream, int bytes);

    MixBus _bus;
    std::vector<bool> _reserved;
    bool _initialisedAudio = false;
};

} // namespace engine
