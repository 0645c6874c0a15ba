#include "engine/audio/SdlMixerAudio.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/QuietStandardError.h"

namespace engine {

namespace {
// Sources reserve the low channels; one-shots share the rest.
constexpr int kChannels = 32;
constexpr int kReservable = 12;
} // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Create(std::string& error) {
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    const QuietStandardError quiet;
    if ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        audio->_initialisedAudio = true;
    }
    // Short buffers: a hit must sound with the hit, not a tenth of a second later.
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 1, 512) != 0) {
        error = Mix_GetError();
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kReservable);
    audio->_reserved.assign(kReservable, false);
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    ForgetClips();
    Mix_CloseAudio();
    if (_initialisedAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int SdlMixerAudio::ReserveChannel() {
    const auto free = std::find(_reserved.begin(), _reserved.end(), false);
    if (free == _reserved.end()) {
        return -1;
    }
    *free = true;
    return static_cast<int>(free - _reserved.begin());
}

void SdlMixerAudio::ReleaseChannel(int channel) {
    if (channel >= 0 && channel < static_cast<int>(_reserved.size())) {
        Mix_HaltChannel(channel);
        _reserved[static_cast<std::size_t>(channel)] = false;
    }
}

Mix_Chunk* SdlMixerAudio::ChunkOf(const AudioClip& clip) {
    if (const auto found = _chunks.find(&clip); found != _chunks.end()) {
        return found->second;
    }
    const auto& samples = clip.Samples();
    // The mixer keeps the pointer; the clip's samples live as long as the clip asset.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(reinterpret_cast<const Uint8*>(samples.data())),
                                         static_cast<Uint32>(samples.size() * sizeof(samples[0])));
    _chunks[&clip] = chunk;
    return chunk;
}

void SdlMixerAudio::Play(const AudioClip& clip, float volume, int channel) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (chunk == nullptr) {
        return;
    }
    const int mixVolume = static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
    const int used = Mix_PlayChannel(channel, chunk, 0);
    if (used >= 0) {
        Mix_Volume(used, mixVolume);
    }
}

void SdlMixerAudio::ForgetClips() {
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : _chunks) {
        Mix_FreeChunk(chunk);
    }
    _chunks.clear();
    std::fill(_reserved.begin(), _reserved.end(), false);
}

void SdlMixerAudio::Stop(int channel) {
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

} // namespace engine
