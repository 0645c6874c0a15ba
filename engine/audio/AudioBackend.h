#pragma once

namespace engine {

class AudioClip;

// Where sounds go: the device through the mixer, or nowhere (headless runs, tests, no device).
// A source's channel plays one clip at a time; one-shots take any free channel.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A channel for an audio source's own clip; -1 when none is left.
    virtual int ReserveChannel() = 0;
    virtual void ReleaseChannel(int channel) = 0;
    // Plays on `channel`, cutting what it played; channel -1 plays as a one-shot.
    virtual void Play(const AudioClip& clip, float volume, int channel) = 0;
    virtual void Stop(int channel) = 0;
    // The clips of a world that is going away: stop them and drop what was made from them.
    virtual void ForgetClips() {}
};

// Sounds go nowhere; the trace still says what would have played.
class SilentAudio : public AudioBackend {
public:
    int ReserveChannel() override { return _next++; }
    void ReleaseChannel(int) override {}
    void Play(const AudioClip&, float, int) override {}
    void Stop(int) override {}

private:
    int _next = 0;
};

} // namespace engine
