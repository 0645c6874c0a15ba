// The mix bus: whatever plays at once, nothing leaves it at full scale; one clip is held to a few
// copies and a shortest gap between starts; a source's channel plays one clip at a time.
#include "engine/audio/MixBus.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

namespace {

// Builds a tone that holds one level for its whole half second: a square wave at full volume with
// no decay and no slide in pitch. The tests count on that steady level when they compare peaks,
// and on the length when they count copies that overlap.
std::unique_ptr<engine::AudioClip> LoudClip(float hz) {
    auto clip = std::make_unique<engine::AudioClip>();
    clip->wave = engine::Waveform::Square;
    clip->startHz = clip->endHz = hz;
    clip->duration = 0.5f;
    clip->decay = 0.0f;
    clip->volume = 1.0f;
    return clip;
}

// Returns the largest distance from zero, or 0 for an empty buffer. Samples are widened to int
// first, so -32768 counts as 32768, which a 16-bit value cannot hold.
int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (const std::int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

TEST(MixBusTest, ManyLoudSoundsAtOnceStayUnderTheCeilingAndTheLimiterLetsGoAfter) {
    engine::MixBus bus;
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    // Twelve separate clips, from 200 Hz to 607 Hz, because copies of one clip would be held back
    // by the copy limit and the gap between starts.
    for (int i = 0; i < 12; ++i) {
        clips.push_back(LoudClip(200.0f + 37.0f * static_cast<float>(i)));
    }
    for (const auto& clip : clips) {
        ASSERT_TRUE(bus.Play(*clip, 1.0f, -1));
    }
    // Half a second of samples is the full length of the clips, so they have all played out before
    // the silent second below.
    std::vector<std::int16_t> out(engine::AudioClip::kSampleRate / 2);
    bus.Render(out.data(), out.size());
    // The product is cut down to a whole number, so one step is added to leave room for rounding
    // in the bus.
    const int ceiling = static_cast<int>(engine::MixBus::Settings{}.ceiling * 32767.0f) + 1;
    EXPECT_LE(Peak(out), ceiling);
    EXPECT_GT(Peak(out), ceiling * 9 / 10) << "held down to the ceiling, not far below it";
    EXPECT_LT(bus.limiterGain(), 0.5f);

    // Silence for a second: the limiter is back to full gain, and a quiet sound passes untouched.
    std::vector<std::int16_t> rest(engine::AudioClip::kSampleRate);
    bus.Render(rest.data(), rest.size());
    EXPECT_GT(bus.limiterGain(), 0.99f);
    const auto quiet = LoudClip(440.0f);
    quiet->volume = 0.2f;
    ASSERT_TRUE(bus.Play(*quiet, 1.0f, -1));
    std::vector<std::int16_t> alone(quiet->Samples().size());
    bus.Render(alone.data(), alone.size());
    EXPECT_NEAR(Peak(alone), Peak(quiet->Samples()) * engine::MixBus::Settings{}.headroom, 40.0);
}

TEST(MixBusTest, OneClipPlaysAFewCopiesAtMostAndNotTooSoonAfterItsLastStart) {
    struct Case {
        std::string name;
        float gapSeconds; // between tries
        int tries;
        int played;
    };
    const engine::MixBus::Settings settings; // 3 copies, 40 ms apart
    // With a gap of 40 ms, tries at 0, 25, 50 and 75 ms start at 0 and 50 only, since 25 and 75
    // each come 25 ms after a start. Eight tries 50 ms apart end at 350 ms, before the first
    // half-second copy is over, so the limit of 3 decides.
    const std::vector<Case> cases = {
        {"a burst in one frame is one sound", 0.0f, 10, 1},
        {"closer than the gap: every other one", 0.025f, 4, 2},
        {"spaced out: up to the copies that can play at once", 0.05f, 8, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MixBus bus(settings);
        const auto clip = LoudClip(300.0f); // half a second long
        int played = 0;
        std::vector<std::int16_t> gap(
            static_cast<std::size_t>(c.gapSeconds * engine::AudioClip::kSampleRate));
        for (int i = 0; i < c.tries; ++i) {
            played += bus.Play(*clip, 1.0f, -1) ? 1 : 0;
            // Rendering is what lets time pass between tries; with a gap of zero the buffer is
            // empty and the next try comes at the same moment.
            bus.Render(gap.data(), gap.size());
        }
        EXPECT_EQ(played, c.played);
    }
}

TEST(MixBusTest, AChannelPlaysOneClipAtATimeAndStopsOnRequest) {
    engine::MixBus bus;
    const auto first = LoudClip(300.0f);
    const auto second = LoudClip(500.0f);
    ASSERT_TRUE(bus.Play(*first, 1.0f, 2));
    ASSERT_TRUE(bus.Play(*second, 1.0f, 2));
    EXPECT_EQ(bus.voices(), 1u);
    // A second voice on another channel shows that Stop(2) ends channel 2 alone.
    ASSERT_TRUE(bus.Play(*first, 1.0f, 3));
    bus.Stop(2);
    EXPECT_EQ(bus.voices(), 1u);
    bus.StopAll();
    std::vector<std::int16_t> out(256);
    bus.Render(out.data(), out.size());
    EXPECT_EQ(Peak(out), 0);
}

} // namespace
