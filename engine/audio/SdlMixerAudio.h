#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// The audio device through SDL2_mixer. Clips are handed to the mixer as 16-bit mono chunks, made
// once per clip. Create returns null (with the reason) when there is no device to open.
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
    Mix_Chunk* ChunkOf(const AudioClip& clip);

    std::unordered_map<const AudioClip*, Mix_Chunk*> _chunks;
    std::vector<bool> _reserved;
    bool _initialisedAudio = false;
};

} // namespace engine
