#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;

// The game's own mix. Every playing clip is summed in floating point, brought down by a fixed
// headroom and held under the ceiling by a limiter, so no number of sounds at once ever clips.
// One clip plays at most `copiesPerClip` times at once and starts again no sooner than
// `retriggerSeconds` after its last start: a burst of hits sounds as a few, not as a roar.
// The device's callback and the offline renderer pull samples from it; Play and Stop may come from
// another thread.
class MixBus {
public:
    struct Settings {
        float headroom = 0.5f;          // gain on the sum before the limiter [Limit: 0 to 1]
        float ceiling = 0.89f;          // the limiter's peak, about -1 dBFS [Limit: 0 to 1]
        float releaseSeconds = 0.15f;   // how fast the limiter lets go [Units: s]
        int copiesPerClip = 3;          // [Limit: >= 1]
        float retriggerSeconds = 0.04f; // [Units: s]
    };

    MixBus() : MixBus(Settings{}) {}
    explicit MixBus(Settings settings);

    // Starts `clip` at `volume`. Channel -1 is a one-shot, kept to the copy and retrigger limits;
    // any other channel plays one clip at a time and cuts what it played. False when dropped.
    bool Play(const AudioClip& clip, float volume, int channel);
    void Stop(int channel);
    void StopAll();
    // The next `count` mono samples at the clips' sample rate.
    void Render(std::int16_t* out, std::size_t count);

    // Samples rendered so far: the bus's clock.
    std::uint64_t rendered() const;
    std::size_t voices() const;
    // The limiter's gain now, 1 when it is not holding anything down.
    float limiterGain() const;

private:
    struct Voice {
        const AudioClip* clip;
        const std::vector<std::int16_t>* samples;
        std::size_t position;
        float gain;
        int channel;
    };
    struct LastStart {
        const AudioClip* clip;
        std::uint64_t at;
    };

    bool AllowOneShot(const AudioClip& clip);

    Settings _settings;
    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    std::vector<LastStart> _starts;
    std::uint64_t _rendered = 0;
    float _gain = 1.0f;
    float _release = 0.0f;
};

} // namespace engine
