/*
 * Keeps the mix in one growing buffer: Play hands a clip to the bus and counts the request, then
 * AdvanceTo or Drain renders the samples in which it sounds.
 */
#include "engine/audio/OfflineAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

void OfflineAudio::Play(const AudioClip& clip, float volume, int channel) {
    const int played = _bus.Play(clip, volume, channel) ? 1 : 0;
    ClipCount& count = _perClip[clip.name()];
    count.clip = &clip;
    ++count.started;
    count.played += played;
    ++_started;
    _played += played;
}

// The time is a total, not a step: with 44100 samples held, 1.5 s renders 22050 more and 0.5 s
// renders none.
void OfflineAudio::AdvanceTo(double seconds) {
    const auto target =
        static_cast<std::uint64_t>(std::max(0.0, std::floor(seconds * AudioClip::kSampleRate)));
    if (target <= _samples.size()) {
        return;
    }
    const std::size_t from = _samples.size();
    _samples.resize(static_cast<std::size_t>(target));
    _bus.Render(_samples.data() + from, _samples.size() - from);
}

void OfflineAudio::Drain() {
    // Whole blocks are rendered, so silence may follow the last sound.
    constexpr std::size_t kBlock = 512;
    while (_bus.voices() > 0) {
        const std::size_t from = _samples.size();
        _samples.resize(from + kBlock);
        _bus.Render(_samples.data() + from, kBlock);
    }
}

} // namespace engine
