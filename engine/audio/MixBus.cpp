/*
 * Turns playing clips into one stream of mono 16-bit samples. Play adds a voice that points at the
 * clip's rendered samples; Render advances the voices, sums them through the limiter and drops
 * those that have ended. One mutex guards the voices, start times, clock and gain, because Render
 * may run on another thread than Play. The clock moves only in Render, so the retrigger limit
 * counts rendered samples, not wall time.
 */
#include "engine/audio/MixBus.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

MixBus::MixBus(Settings settings) : _settings(settings) {
    // The share of the gap back to 1 closed each sample: about 63% of it per release time.
    _release = 1.0f - std::exp(-1.0f / (std::max(settings.releaseSeconds, 1e-4f) * AudioClip::kSampleRate));
}

// Play calls this with _mutex already held; it must not lock again, as std::mutex is not
// recursive.
bool MixBus::AllowOneShot(const AudioClip& clip) {
    const auto retrigger = static_cast<std::uint64_t>(_settings.retriggerSeconds * AudioClip::kSampleRate);
    const auto last = std::find_if(_starts.begin(), _starts.end(),
                                   [&clip](const LastStart& start) { return start.clip == &clip; });
    // With the default 0.04 s the gap is 1764 samples: rendering in blocks of 512, a clip started
    // at 0 is refused at 1536 and may start again at 2048.
    if (last != _starts.end() && _rendered < last->at + retrigger) {
        return false;
    }
    const auto copies = std::count_if(_voices.begin(), _voices.end(),
                                      [&clip](const Voice& voice) { return voice.clip == &clip; });
    if (copies >= _settings.copiesPerClip) {
        return false;
    }
    // Only accepted starts move the time, so a stream of refused requests cannot hold a clip off
    // forever.
    if (last != _starts.end()) {
        last->at = _rendered;
    } else {
        _starts.push_back({&clip, _rendered});
    }
    return true;
}

bool MixBus::Play(const AudioClip& clip, float volume, int channel) {
    // Rendered outside the lock: a clip's samples are made once and kept.
    const std::vector<std::int16_t>& samples = clip.Samples();
    const std::lock_guard lock(_mutex);
    if (channel < 0) {
        if (!AllowOneShot(clip)) {
            return false;
        }
    } else {
        std::erase_if(_voices, [channel](const Voice& voice) { return voice.channel == channel; });
    }
    // The voice keeps pointers, not copies, so the clip must stay alive until the voice ends or is
    // stopped.
    _voices.push_back({&clip, &samples, 0, std::clamp(volume, 0.0f, 1.0f), channel});
    return true;
}

// One-shots all carry channel -1, so passing -1 ends every one of them.
void MixBus::Stop(int channel) {
    const std::lock_guard lock(_mutex);
    std::erase_if(_voices, [channel](const Voice& voice) { return voice.channel == channel; });
}

void MixBus::StopAll() {
    const std::lock_guard lock(_mutex);
    _voices.clear();
    // Start times are matched by clip address, which a later clip could reuse.
    _starts.clear();
}

void MixBus::Render(std::int16_t* out, std::size_t count) {
    const std::lock_guard lock(_mutex);
    constexpr float kScale = 1.0f / 32768.0f;
    for (std::size_t i = 0; i < count; ++i) {
        float sum = 0.0f;
        for (Voice& voice : _voices) {
            if (voice.position < voice.samples->size()) {
                sum += static_cast<float>((*voice.samples)[voice.position++]) * kScale * voice.gain;
            }
        }
        const float x = sum * _settings.headroom;
        const float peak = std::abs(x);
        // Instant attack: the gain drops to what keeps this sample under the ceiling.
        if (peak * _gain > _settings.ceiling) {
            // Three full-scale voices sum to about 3, headroom 0.5 makes that 1.5, and the gain
            // drops to 0.89 / 1.5, about 0.59.
            _gain = _settings.ceiling / peak;
        } else {
            _gain += (1.0f - _gain) * _release;
        }
        const float limited = std::clamp(x * _gain, -_settings.ceiling, _settings.ceiling);
        out[i] = static_cast<std::int16_t>(std::lround(limited * 32767.0f));
    }
    _rendered += count;
    std::erase_if(_voices, [](const Voice& voice) { return voice.position >= voice.samples->size(); });
}

std::uint64_t MixBus::rendered() const {
    const std::lock_guard lock(_mutex);
    return _rendered;
}

std::size_t MixBus::voices() const {
    const std::lock_guard lock(_mutex);
    return _voices.size();
}

float MixBus::limiterGain() const {
    const std::lock_guard lock(_mutex);
    return _gain;
}

} // namespace engine
