// Sound sets on an audio source and haptic presets, each behind the player's switch.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/haptics/Haptics.h"
#include "game/ui/shell/AudioBehaviour.h"
#include "game/ui/shell/SoundSet.h"
#include "game/ui/shell/VibrationBehaviour.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Remembers what reached the speakers, channel by channel.
class RecordingAudio : public engine::AudioBackend {
public:
    // Holds the clip's name as a copied string, so a test can compare a play after the clip
    // reference passed to Play is gone.
    struct Played {
        std::string clip;
        float volume;
        int channel;
    };
    // A fixed 0 is the channel handed to a source that reserves one, so a recorded 0 marks a play
    // on a source's own channel and -1 marks a one-shot.
    int ReserveChannel() override { return 0; }
    void ReleaseChannel(int) override {}
    void Play(const engine::AudioClip& clip, float volume, int channel) override {
        plays.push_back({clip.name(), volume, channel});
    }
    void Stop(int) override {}
    std::vector<Played> plays;
};

// Keeps presets, loops and stops in one list, so a test checks their order as well as their
// presence. The three strengths of a continuous vibration are dropped and only the word is kept.
class RecordingHaptics : public engine::HapticsBackend {
public:
    void Play(engine::HapticPreset preset) override { played.push_back(engine::ToString(preset)); }
    void PlayContinuous(float, float, float) override { played.push_back("continuous"); }
    void Stop() override { played.push_back("stop"); }
    std::vector<std::string> played;
};

class FeedbackTest : public ::testing::Test {
protected:
    // Loads one object whose behaviours refer to the switches and the source by name. Both
    // switches start as true, so a test that needs silence turns one off itself. Shot and Three
    // are one-shots, while Loop and Other leave that flag out and take the other path through
    // PlaySound.
    void SetUp() override {
        engine::ContentLoader loader(world());
        ASSERT_TRUE(loader.LoadDocuments(
            {{"assets/a.json", engine::ContentLoader::DocumentKind::Assets, R"({"assets": [
            {"name": "A", "type": "AudioClip", "startHz": 440, "endHz": 440},
            {"name": "B", "type": "AudioClip", "startHz": 660, "endHz": 660},
            {"name": "C", "type": "AudioClip", "startHz": 880, "endHz": 880},
            {"name": "Shot", "type": "SoundSet", "soundsElements": ["A"], "isOnePlayShoot": true, "volume": 0.5},
            {"name": "Loop", "type": "SoundSet", "soundsElements": ["B"], "volume": 0.3},
            {"name": "Other", "type": "SoundSet", "soundsElements": ["C"], "volume": 0.9},
            {"name": "Three", "type": "SoundSet", "soundsElements": ["A", "B", "C"], "isOnePlayShoot": true},
            {"name": "Sound", "type": "BoolVariable", "value": true},
            {"name": "Vibration", "type": "BoolVariable", "value": true}
        ]})"},
             {"scene.json", engine::ContentLoader::DocumentKind::Scene, R"({"objects": [
            {"name": "Feedback", "components": [
                {"type": "AudioSource"},
                {"type": "AudioBehaviour", "audioStatus": "Sound", "audioSource": "Feedback"},
                {"type": "VibrationBehaviour", "vibrationStatus": "Vibration"}]}
        ]})"}}))
            << loader.ErrorReport();
        // The systems get plain pointers to fixture members. The recorders are declared after the
        // world and so are destroyed before it, which is why TearDown must detach them first.
        world().GetService<engine::AudioSystem>().SetBackend(&audio);
        world().GetService<engine::Haptics>().SetBackend(&haptics);
        sound = world().FindObjectOfType<AudioBehaviour>();
        vibration = world().FindObjectOfType<VibrationBehaviour>();
        source = world().FindObjectOfType<engine::AudioSource>();
        test.Step(); // the vibration behaviour switches the haptics on
    }
    void TearDown() override {
        world().GetService<engine::AudioSystem>().SetBackend(nullptr);
        world().GetService<engine::Haptics>().SetBackend(nullptr);
    }

    engine::World& world() { return test.world(); }
    engine::Ref<SoundSet> Set(const std::string& name) { return world().assets().Find<SoundSet>(name); }
    // Returns the asset itself and not a copy, so SetValue is seen by the behaviours that refer to
    // the same variable. The name must be one of the loaded assets, as the result is dereferenced
    // unchecked.
    engine::SharedVariable<bool>& Switch(const std::string& name) {
        return *world().assets().Find<engine::SharedVariable<bool>>(name);
    }

    test::TestWorld test;
    RecordingAudio audio;
    RecordingHaptics haptics;
    AudioBehaviour* sound = nullptr;
    VibrationBehaviour* vibration = nullptr;
    engine::AudioSource* source = nullptr;
};

// Four calls give four plays in call order: 0 and 1 are the two Shots, 2 is Loop and 3 is Other.
// The volumes come from the sets, for example 0.5 for Shot.
TEST_F(FeedbackTest, OneShotsOverlapAndLeaveTheSourceWhileOthersBecomeItsClip) {
    sound->PlaySound(Set("Shot"));
    sound->PlaySound(Set("Shot"));
    // Checked before Loop is played, because that call gives the source a clip and the effect of
    // the one-shots alone could no longer be seen.
    EXPECT_EQ(source->clip.get(), nullptr);
    sound->PlaySound(Set("Loop"));
    sound->PlaySound(Set("Other"));
    ASSERT_EQ(audio.plays.size(), 4u);
    EXPECT_EQ(audio.plays[0].channel, -1);
    EXPECT_EQ(audio.plays[1].channel, -1);
    EXPECT_FLOAT_EQ(audio.plays[0].volume, 0.5f);
    // The second clip of the source cuts the first on the source's own channel.
    EXPECT_EQ(audio.plays[2].channel, audio.plays[3].channel);
    EXPECT_GE(audio.plays[3].channel, 0);
    EXPECT_EQ(source->clip->name(), "C");
    EXPECT_FLOAT_EQ(source->volume, 0.9f);
    EXPECT_TRUE(source->isPlaying());
}

// Loop plays first so that the source holds something to lose: clip B at volume 0.3. With the
// switch off, neither the clip path (Other) nor the one-shot path (Shot) may reach the backend or
// touch those two values.
TEST_F(FeedbackTest, WithSoundOffNothingPlaysAndTheSourceStaysAsItWas) {
    sound->PlaySound(Set("Loop"));
    Switch("Sound").SetValue(false);
    sound->PlaySound(Set("Other"));
    sound->PlaySound(Set("Shot"));
    EXPECT_EQ(audio.plays.size(), 1u);
    EXPECT_EQ(source->clip->name(), "B");
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
}

// Asks the set directly for its sound, without a behaviour or a source, so only the choice is
// tested.
TEST_F(FeedbackTest, EachClipOfASetIsPickedAboutEquallyOften) {
    std::map<std::string, int> picks;
    for (int i = 0; i < 3000; ++i) {
        ++picks[Set("Three")->GetSound()->name()];
    }
    // Must come before the loop, which visits only the clips that were picked: a clip with no
    // picks would have no entry and pass unnoticed.
    ASSERT_EQ(picks.size(), 3u);
    for (const auto& [clip, count] : picks) {
        // For 3000 even picks among three the standard deviation is about 26, so 120 is more than
        // four and a half deviations. A fair random choice fails here very rarely, while a clear
        // bias still shows.
        EXPECT_NEAR(count, 1000, 120) << clip;
    }
}

// With the switch off, Heavy leaves neither a log line nor a play, but StartLoop and StopLoop
// still reach the backend. The exact list at the end proves both halves: it has no HeavyImpact,
// and it ends with the loop's two entries.
TEST_F(FeedbackTest, PresetsFollowTheSwitchAndSayWhatTheyPlayedButTheLoopDoesNot) {
    test::LogCapture log;
    vibration->Light();
    vibration->Custom(engine::HapticPreset::Warning);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Vibration LightImpact"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Vibration Warning"));
    Switch("Vibration").SetValue(false);
    vibration->Heavy();
    vibration->StartLoop();
    vibration->StopLoop();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Vibration HeavyImpact"));
    EXPECT_EQ(haptics.played, (std::vector<std::string>{"LightImpact", "Warning", "continuous", "stop"}));
}

} // namespace
} // namespace game
