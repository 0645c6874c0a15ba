// The game's sounds are made by its synthesiser: each shipped clip must be audible, unclipped, free
// of a click at either end, not harsh, and different from every other one.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SoundMeter.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"

#include "tests/support/TestWorld.h"

namespace {

TEST(AudioClipTest, EveryShippedClipIsAudibleCleanAndDistinct) {
    test::TestWorld test;
    engine::ContentLoader loader(test.world());
    ASSERT_TRUE(loader.LoadFolder(std::string(SLINGDASH_SOURCE_DIR) + "/content")) << loader.ErrorReport();
    const std::vector<engine::AudioClip*> clips = test->assets().FindAll<engine::AudioClip>();
    ASSERT_GE(clips.size(), 9u);
    for (const engine::AudioClip* clip : clips) {
        SCOPED_TRACE(clip->name());
        const auto& samples = clip->Samples();
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(clip->duration * engine::AudioClip::kSampleRate));
        int peak = 0;
        for (const std::int16_t s : samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 32767 / 8) << "too quiet to hear over the game";
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_LT(std::abs(static_cast<int>(samples.back())), 200) << "ends in a click";
        EXPECT_LT(std::abs(static_cast<int>(samples.front())), 200) << "starts in a click";
        // It rises: its first millisecond stays under half its peak.
        int opening = 0;
        for (std::size_t i = 0; i < engine::AudioClip::kSampleRate / 1000 && i < samples.size(); ++i) {
            opening = std::max(opening, std::abs(static_cast<int>(samples[i])));
        }
        EXPECT_LT(opening, peak / 2) << "starts at full strength";
        // Hiss and whistle above 10 kHz sit well under the sound itself.
        const engine::SoundFigures figures = engine::MeasureSound(samples);
        EXPECT_LT(figures.highBandDbfs, figures.rmsDbfs - 15.0f) << "harsh";
    }
    for (std::size_t a = 0; a < clips.size(); ++a) {
        for (std::size_t b = a + 1; b < clips.size(); ++b) {
            EXPECT_NE(clips[a]->Samples(), clips[b]->Samples())
                << clips[a]->name() << " = " << clips[b]->name();
        }
    }
}

TEST(AudioClipTest, AnArpeggioStepsThroughItsNotes) {
    engine::AudioClip clip;
    clip.wave = engine::Waveform::Sine;
    // Start and end pitch are equal, so the note offsets alone change the frequency.
    clip.startHz = clip.endHz = 440.0f;
    clip.duration = 0.4f;
    clip.decay = 0.0f;
    clip.notes = {0.0f, 12.0f}; // the second half an octave up: twice the zero crossings
    const auto& s = clip.Samples();
    const auto crossings = [&](std::size_t from, std::size_t to) {
        int n = 0;
        for (std::size_t i = from + 1; i < to; ++i) {
            // Zero counts as non-negative, so a wave that touches zero on its way across is
            // counted once, not twice.
            n += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
        }
        return n;
    };
    const std::size_t half = s.size() / 2;
    const int low = crossings(0, half);
    const int high = crossings(half, s.size());
    EXPECT_NEAR(static_cast<double>(high) / low, 2.0, 0.05);
    // A sine crosses zero twice a cycle: 440 Hz for 0.2 s is 88 cycles, or 176 crossings, with 4
    // allowed for the edges.
    EXPECT_NEAR(low, 2 * 440 * 0.2, 4);
}

} // namespace
