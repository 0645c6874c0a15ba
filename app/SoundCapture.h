#pragma once

#include <iosfwd>
#include <string>

#include "engine/audio/OfflineAudio.h"
#include "engine/core/World.h"

namespace app {

// The sound of a headless run, mixed as the device would mix it, for `sim --sound`: it plays the
// run's sounds on the clock of the run, and at the end writes them to a WAV file and their figures
// (peak, clipped samples, loudness, sounds a minute, per clip) to a report.
class SoundCapture {
public:
    explicit SoundCapture(engine::World& world);
    ~SoundCapture();
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;

    // Called after each frame: mixes up to the run's time.
    void AfterFrame();
    // Lets the last sounds ring out, writes the file and the figures. False (reason in `report`)
    // when the file cannot be written.
    bool Finish(const std::string& path, std::ostream& report);

    const engine::OfflineAudio& audio() const { return _audio; }

private:
    engine::World& _world;
    engine::OfflineAudio _audio;
};

} // namespace app
