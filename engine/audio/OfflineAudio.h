#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixBus.h"

namespace engine {

// The mix of a headless run, rendered as the device would play it: sounds start at the bus's clock,
// which the run moves on after each frame. What it keeps is the run's soundtrack, to be measured or
// written out.
class OfflineAudio : public AudioBackend {
public:
    OfflineAudio() = default;
    explicit OfflineAudio(MixBus::Settings settings) : _bus(settings) {}

    int ReserveChannel() override { return _nextChannel++; }
    void ReleaseChannel(int channel) override { _bus.Stop(channel); }
    void Play(const AudioClip& clip, float volume, int channel) override;
    void Stop(int channel) override { _bus.Stop(channel); }
    void ForgetClips() override { _bus.StopAll(); }

    // Renders up to `seconds` of run time since the start.
    void AdvanceTo(double seconds);
    // Renders until every sound has ended.
    void Drain();

    const std::vector<std::int16_t>& samples() const { return _samples; }
    // Starts asked for, and those the bus let through.
    int started() const { return _started; }
    int played() const { return _played; }
    struct ClipCount {
        const AudioClip* clip = nullptr;
        int started = 0;
        int played = 0;
    };
    // The same, clip by clip, by the clip's name.
    const std::map<std::string, ClipCount>& perClip() const { return _perClip; }

private:
    MixBus _bus;
    std::vector<std::int16_t> _samples;
    int _nextChannel = 0;
    int _started = 0;
    int _played = 0;
    std::map<std::string, ClipCount> _perClip;
};

} // namespace engine
