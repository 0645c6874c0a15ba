// The shell around a level: delayed end panels, the pause button and its stored switches, the level
// label, time stopping, both kinds of fade, and the start-up services.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/VL_AnalyticsLoader.h"
#include "game/ui/shell/EndPanelBehaviour.h"
#include "game/ui/shell/FadeManager.h"
#include "game/ui/shell/FadeManagerBehaviour.h"
#include "game/ui/shell/PauseBehaviour.h"
#include "game/ui/shell/PauseMangerBehaviour.h"
#include "game/ui/shell/StoredSwitch.h"
#include "game/ui/shell/UpdateLabelBehaviour.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Sound and Vibration carry no value here, so what they hold after loading comes from the store.
// Numbers is authored as true, which lets a test tell a stored false from the authored value.
constexpr const char* kAssets = R"({"assets": [
    {"name": "Win", "type": "EventChannel"}, {"name": "Lose", "type": "EventChannel"},
    {"name": "Open", "type": "EventChannel"}, {"name": "Close", "type": "EventChannel"},
    {"name": "Covered", "type": "EventChannel"},
    {"name": "Delay", "type": "FloatVariable", "value": 1.5},
    {"name": "IsOpen", "type": "BoolVariable"}, {"name": "Sound", "type": "BoolVariable"},
    {"name": "Vibration", "type": "BoolVariable"}, {"name": "Hide", "type": "BoolConstant", "value": true},
    {"name": "Numbers", "type": "BoolVariable", "value": true},
    {"name": "Level", "type": "IntVariable", "value": 12},
    {"name": "StartCovered", "type": "BoolVariable", "value": true},
    {"name": "Wipe", "type": "Material", "shader": "unlit", "floats": {"_Progress": 0}}
]})";

// The win delay refers to a variable and the lose delay is a plain 0, so both ways of giving a
// delay are used. The transition runs from 0 at 0 s to 1 at 0.5 s, so a full wipe takes half a
// second. Wiper and the tests of FadeManager share the channel Covered.
constexpr const char* kScene = R"({"objects": [
    {"name": "Shell", "components": [
        {"type": "EndPanelBehaviour", "delayToShowWinPanel": {"variable": "Delay"}, "delayToShowLosePanel": 0,
         "OnActivateWinScreen": "Win", "OnActivateLoseScreen": "Lose"},
        {"type": "PauseMangerBehaviour", "onOpenPanel": "Open", "onClosePanel": "Close", "isOpen": "IsOpen",
         "AudioStatus": "Sound", "VibrationStatus": "Vibration", "isToHideOnEndScreen": "Hide",
         "spritePauseUp": "circle", "spritePauseDown": "rounded", "imageButtonPause": "UI/Pause"},
        {"type": "PauseBehaviour"},
        {"type": "StoredSwitch", "variable": "Numbers", "key": "numbersON"},
        {"type": "FadeManager", "fadeImage": "UI/Overlay", "fadeDuration": 0.25},
        {"type": "UpdateLabelBehaviour", "label": "UI/Label", "levelPlaying": "Level"}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pause", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Overlay", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0, 0, 0, 0]}]},
        {"name": "Wiper", "components": [{"type": "FadeManagerBehaviour", "fadeMaterial": "Wipe",
            "transition": [[0, 0], [0.5, 1]], "fadeCompleted": "Covered", "startFaded": "StartCovered"}],
         "children": [{"name": "Wipe Image", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
    ]}
]})";

// Loading is a call of its own and not part of SetUp, because some behaviours read the key-value
// store as they are created and a test may have to fill it first.
class ShellTest : public ::testing::Test {
protected:
    void Load() {
        engine::ContentLoader loader(world());
        ASSERT_TRUE(
            loader.LoadDocuments({{"assets/a.json", engine::ContentLoader::DocumentKind::Assets, kAssets},
                                  {"scene.json", engine::ContentLoader::DocumentKind::Scene, kScene}}))
            << loader.ErrorReport();
        for (const char* name : {"Win", "Lose", "Open", "Close", "Covered"}) {
            // The frame counter holds the finished frames, so one is added to name the frame in
            // progress: an event raised before any step reads @1, and one raised during the second
            // step reads @2.
            world().assets().Find<engine::EventChannel<>>(name)->Register(this, [this, name] {
                raised.push_back(std::string(name) + "@" + std::to_string(test.frame() + 1));
            });
        }
    }
    // Dereferences the result unchecked, so Load must have run and the type must be in the scene.
    template <class T> T& Get() { return *world().FindObjectOfType<T>(true); }
    engine::SharedVariable<bool>& Bool(const char* name) {
        return *world().assets().Find<engine::SharedVariable<bool>>(name);
    }
    engine::Image& ImageAt(const char* path) { return *world().Find(path)->GetComponent<engine::Image>(); }
    engine::World& world() { return test.world(); }

    test::TestWorld test; // 1/60 s frames
    // Entries have the form name@frame, in the order the channels were raised.
    std::vector<std::string> raised;
};

// The calls are made between frames, so an empty list right after a call shows that even a delay
// of 0 waits for the next step.
TEST_F(ShellTest, EndPanelsComeAfterTheirDelayInScaledTimeAndNeverInTheFrameOfTheCall) {
    Load();
    test.Step();
    Get<EndPanelBehaviour>().ShowLosePanel(); // delay 0
    EXPECT_TRUE(raised.empty());
    test.Step();
    EXPECT_EQ(raised, std::vector<std::string>{"Lose@2"});

    raised.clear();
    engine::Time::setTimeScale(0.0f);
    Get<EndPanelBehaviour>().ShowWinPanel();
    world().assets().Find<engine::SharedVariable<float>>("Delay")->SetValue(9.0f); // too late to matter
    // Three seconds is twice the win delay, so a wait counted in real time would have ended here.
    test.StepSeconds(3.0f);
    EXPECT_TRUE(raised.empty()) << "no time passes while the time scale is 0";
    engine::Time::setTimeScale(1.0f);
    // The frame at which time runs again, from which the wait is measured. The 180 or so frames
    // spent at scale 0 must not count.
    const std::int64_t resumed = test.frame();
    test.StepSeconds(2.0f);
    ASSERT_EQ(raised.size(), 1u);
    // Takes the number after the @. With about 182 frames done at the resume, the entry reads
    // about Win@272, a difference of 90. The changed delay of 9 s would not have fired within the
    // 2 s stepped, so the delay was read at the call.
    const int at = std::stoi(raised[0].substr(raised[0].find('@') + 1));
    EXPECT_NEAR(at - resumed, 90, 1); // 1.5 s of 1/60 s frames
}

TEST_F(ShellTest, AnEndPanelWithoutItsChannelSaysSo) {
    Load();
    // Cleared after loading, so the scene itself is complete and the error can only come from the
    // call to ShowWinPanel.
    Get<EndPanelBehaviour>().OnActivateWinScreen = nullptr;
    test::LogCapture log;
    Get<EndPanelBehaviour>().ShowWinPanel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing references: EndPanelBehaviour"));
}

TEST_F(ShellTest, ThePauseButtonFlipsTheMenuAndTheSwitchesComeFromTheStore) {
    // Must precede Load, since the manager takes over the stored switches while the scene is
    // created. The 2 also differs from both values Save can write, so it later shows whether
    // anything was written.
    world().GetService<engine::KeyValueStore>().SetInt("audioON", 2); // anything but 1 is off
    Load();
    EXPECT_FALSE(Bool("Sound").Value());
    EXPECT_TRUE(Bool("Vibration").Value()); // absent reads as on
    auto& pause = Get<PauseMangerBehaviour>();
    pause.ClickedPauseButton();
    EXPECT_EQ(ImageAt("UI/Pause").sprite, "rounded");
    pause.ClickedPauseButton();
    EXPECT_EQ(ImageAt("UI/Pause").sprite, "circle");
    // No frame is stepped between the clicks, so both entries carry @1: the channels are raised
    // inside the click and not in a later update.
    EXPECT_EQ(raised, (std::vector<std::string>{"Open@1", "Close@1"}));

    Bool("Sound").SetValue(true);
    Bool("Vibration").SetValue(false);
    EXPECT_EQ(world().GetService<engine::KeyValueStore>().GetInt("audioON"), 2) << "only Save writes";
    pause.Save();
    EXPECT_EQ(world().GetService<engine::KeyValueStore>().GetInt("audioON"), 1);
    // The fallback 7 tells a stored 0 from a missing key, which would read as 7.
    EXPECT_EQ(world().GetService<engine::KeyValueStore>().GetInt("vibrationON", 7), 0);
    pause.HideOnEndScreen();
    EXPECT_FALSE(world().Find("UI/Pause")->activeSelf());
}

// A further setting kept like the switches: read at creation (nothing stored keeps the authored
// value), written only by Save.
TEST_F(ShellTest, AStoredSwitchComesBackAsItWasSaved) {
    // The first half covers saving and the second reading back. Changing the variable alone must
    // leave the store without the key.
    Load();
    EXPECT_TRUE(Bool("Numbers").Value()) << "nothing stored yet";
    auto& store = world().GetService<engine::KeyValueStore>();
    Bool("Numbers").SetValue(false);
    EXPECT_FALSE(store.HasKey("numbersON"));
    Get<StoredSwitch>().Save();
    EXPECT_EQ(store.GetInt("numbersON", 7), 0);

    // A fresh world with its own store plays the next launch. The saved 0 is put in by hand before
    // loading, and as the asset is authored as true, a false afterwards can only have come from
    // the store.
    test::TestWorld next;
    next.world().GetService<engine::KeyValueStore>().SetInt("numbersON", 0);
    engine::ContentLoader loader(next.world());
    ASSERT_TRUE(loader.LoadDocuments({{"assets/a.json", engine::ContentLoader::DocumentKind::Assets, kAssets},
                                      {"scene.json", engine::ContentLoader::DocumentKind::Scene, kScene}}))
        << loader.ErrorReport();
    EXPECT_FALSE(next.world().assets().Find<engine::SharedVariable<bool>>("Numbers")->Value());
}

TEST_F(ShellTest, TheLabelShowsTheWordAndTheNumberAndTimeRestartsAtOne) {
    Load();
    auto& label = Get<UpdateLabelBehaviour>();
    label.ShowLabel();
    EXPECT_EQ(world().Find("UI/Label")->GetComponent<engine::Text>()->text, "level 12");
    // The space between word and number stays even when the word is empty, so the text is " 12"
    // and not "12".
    label.prependLabel = "";
    label.ShowLabel();
    EXPECT_EQ(world().Find("UI/Label")->GetComponent<engine::Text>()->text, " 12");
    // A scale other than 1 is set before pausing to show that resuming sets 1 and does not bring
    // back the 0.3.
    engine::Time::setTimeScale(0.3f);
    Get<PauseBehaviour>().SetPauseState(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Get<PauseBehaviour>().SetPauseState(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Each half of the fade lasts 0.25 s. After 0.1 s the overlay is partly covered, after 0.3 s the
// cover is complete and the channel has been raised, and after 0.6 s both halves, 0.5 s in all,
// are over.
TEST_F(ShellTest, AFadeCoversThenUncoversWithTheChannelRaisedOnceInBetween) {
    Load();
    test.Step();
    auto& fade = Get<FadeManager>();
    float alphaWhenRaised = -1.0f;
    engine::EventChannel<>& channel = *world().assets().Find<engine::EventChannel<>>("Covered");
    // Reads the alpha inside the callback, since by the next check the overlay is already fading
    // out again. It registers under a key of its own, beside the fixture's listener, and the
    // starting -1 would show that it never ran.
    channel.Register(&alphaWhenRaised, [&] { alphaWhenRaised = ImageAt("UI/Overlay").color.a; });
    fade.FadeCompleteWithEventBetween(engine::Ref<engine::EventChannel<>>(&channel));
    test.StepSeconds(0.1f);
    const float midway = ImageAt("UI/Overlay").color.a;
    EXPECT_GT(midway, 0.1f);
    EXPECT_LT(midway, 0.9f);
    test.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(alphaWhenRaised, 1.0f);
    test.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ImageAt("UI/Overlay").color.a, 0.0f);
    // Counts the entries that begin with the channel's name, whatever their frame. Wiper holds the
    // same channel and uncovers the screen during these 0.6 s, so a count of 1 also means that its
    // uncovering raised nothing.
    EXPECT_EQ(
        std::count_if(raised.begin(), raised.end(), [](const auto& r) { return r.rfind("Covered", 0) == 0; }),
        1);
}

// Progress 1 is a covered screen and 0 a clear one. The first check comes before any frame, so the
// cover is already in place when loading ends. After the 0.5 s transition the image is switched
// off as well.
TEST_F(ShellTest, AScreenThatStartsCoveredReportsTheFirstCoverNextFrameAndUncoversToClear) {
    Load();
    auto& wipe = Get<FadeManagerBehaviour>();
    auto* material = world().assets().Find<engine::Material>("Wipe");
    EXPECT_FLOAT_EQ(material->GetFloat("_Progress"), 1.0f);
    // Enabled from the start: its first frames uncover the screen.
    test.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Progress"), 0.0f);
    EXPECT_FALSE(world().Find("UI/Wiper/Wipe Image")->activeSelf());
    raised.clear();

    wipe.StartFadeIn(world().assets().Find<engine::EventChannel<>>("Covered")); // consumes startFaded
    EXPECT_TRUE(raised.empty());
    test.Step();
    EXPECT_EQ(raised.size(), 1u) << "one frame later, without animating";
    // The flag was used up by the call before, so this fade does animate. Half of the 0.5 s
    // transition gives 0.5, and the tolerance of 0.05 allows for a frame more or less, about 0.033
    // each.
    wipe.StartFade(true);
    test.StepSeconds(0.25f);
    EXPECT_NEAR(material->GetFloat("_Progress"), 0.5f, 0.05f);
    test.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Progress"), 1.0f);
    // The second entry is the end of this animated cover, added to the one raised without
    // animation.
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(ShellTest, TheAnalyticsStartUpRunsOncePerProcess) {
    // The flag is static and outlives a test, so it is cleared first to make the result
    // independent of what ran earlier in the process.
    VL_AnalyticsLoader::initialized = false;
    test::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        // Two separate loaders with Awake called by hand, outside a world: only the shared flag
        // can keep the second from starting up again, and the single log line shows that it did.
        VL_AnalyticsLoader loader;
        loader.Awake();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "VL_AnalyticsLoader"), 1u);
    EXPECT_TRUE(VL_AnalyticsLoader::initialized);
}

} // namespace
} // namespace game
