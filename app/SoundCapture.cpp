/*
 * Takes the place of the world's audio back end for one run and keeps the mixed samples. After
 * each frame the mix is advanced to the current time; at the end Finish drains what is left,
 * writes the samples as a WAV file and reports levels and sound rates. The world must outlive the
 * capture, whose destructor still reaches into it.
 */
#include "app/SoundCapture.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundMeter.h"
#include "engine/core/Time.h"

#include "app/Replay.h"

namespace app {

namespace {

// Writes the lowest byte first whatever the host's byte order: 2036 (0x7F4) in 4 bytes goes out as
// F4 07 00 00.
void PutLittle(std::ostream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
    }
}

// 16-bit mono PCM in a RIFF container.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, std::string& error) {
    if (!Replay::CanSaveTo(path, error)) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header adds 36: 1000 samples
    // make 2000 data bytes and a size of 2036.
    PutLittle(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2); // PCM
    PutLittle(out, 1, 2); // mono
    PutLittle(out, engine::AudioClip::kSampleRate, 4);
    PutLittle(out, engine::AudioClip::kSampleRate * 2, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    out.write("data", 4);
    PutLittle(out, data, 4);
    for (const std::int16_t s : samples) {
        // Going through the unsigned type keeps the bit pattern of negative samples: -2 is written
        // as FE FF.
        PutLittle(out, static_cast<std::uint16_t>(s), 2);
    }
    // Flushed before the check, so that a failure on bytes still buffered is noticed too.
    out.flush();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::string Decibels(float dbfs) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dBFS", static_cast<double>(dbfs));
    return text;
}

std::string PerMinute(int count, double seconds) {
    char text[32];
    // 45 sounds in 30 s give 90; a run of no length gives 0 instead of dividing by zero.
    std::snprintf(text, sizeof text, "%.0f", seconds > 0.0 ? count * 60.0 / seconds : 0.0);
    return text;
}

} // namespace

SoundCapture::SoundCapture(engine::World& world) : _world(world) {
    _world.GetService<engine::AudioSystem>().SetBackend(&_audio);
}

SoundCapture::~SoundCapture() {
    // Detached before the member back end is destroyed, or the audio system would keep a dangling
    // pointer.
    _world.GetService<engine::AudioSystem>().SetBackend(nullptr);
}

void SoundCapture::AfterFrame() {
    _audio.AdvanceTo(engine::Time::unscaledTime());
}

bool SoundCapture::Finish(const std::string& path, std::ostream& report) {
    // Must come before the samples are read, for the file and the figures alike.
    _audio.Drain();
    std::string error;
    if (!WriteWav(path, _audio.samples(), error)) {
        report << "slingdash: sound not saved: " << error << "\n";
        return false;
    }
    const engine::SoundFigures mix = engine::MeasureSound(_audio.samples());
    report << "slingdash: sound of the run written to " << path << ": " << mix.seconds << " s, peak "
           << Decibels(mix.peakDbfs) << ", " << mix.clippedSamples << " clipped samples, "
           << mix.fullScaleWindows << " full-scale 100 ms windows, loudness " << Decibels(mix.rmsDbfs)
           << ", above 10 kHz " << Decibels(mix.highBandDbfs) << "; "
           << PerMinute(_audio.started(), mix.seconds) << " sounds a minute asked for, "
           << PerMinute(_audio.played(), mix.seconds) << " played\n";
    for (const auto& [name, count] : _audio.perClip()) {
        // The clip's own samples are measured apart from the mix, while its rates still use the
        // length of the whole run.
        const engine::SoundFigures alone = engine::MeasureSound(count.clip->Samples());
        report << "  " << name << ": " << PerMinute(count.started, mix.seconds) << " a minute asked for, "
               << PerMinute(count.played, mix.seconds) << " played; alone peak " << Decibels(alone.peakDbfs)
               << ", loudness " << Decibels(alone.rmsDbfs) << ", above 10 kHz "
               << Decibels(alone.highBandDbfs) << "\n";
    }
    return true;
}

} // namespace app
