#include "engine/audio/SdlMixerAudio.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/QuietStandardError.h"

namespace engine {

namespace {
// Audio sources reserve channels of the bus; one-shots need none.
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
    // Exactly the bus's format (mono, its rate): SDL converts for the device when it must.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 1, 512, nullptr, 0) != 0) {
        error = Mix_GetError();
        return nullptr;
    }
    // The mixer's own channels stay silent: every sound goes through the bus, which the mixer plays
    // as its music stream.
    Mix_HookMusic(&SdlMixerAudio::Feed, audio.get());
    audio->_reserved.assign(kReservable, false);
    return audio;
}

void SdlMixerAudio::Feed(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlMixerAudio*>(self);
    audio->_bus.Render(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2);
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_HookMusic(nullptr, nullptr);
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
        _bus.Stop(channel);
        _reserved[static_cast<std::size_t>(channel)] = false;
    }
}

void SdlMixerAudio::Play(const AudioClip& clip, float volume, int channel) {
    _bus.Play(clip, volume, channel);
}

void SdlMixerAudio::ForgetClips() {
    _bus.StopAll();
    std::fill(_reserved.begin(), _reserved.end(), false);
}

void SdlMixerAudio::Stop(int channel) {
    if (channel >= 0) {
        _bus.Stop(channel);
    }
}

} // namespace engine
