// A hint's pictures step on their own times (frames at 30 per second), scaled by the speed variable
// and the time scale; the text follows its switch.
#include "game/ui/shell/TutorialManager.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include "tests/support/TestWorld.h"

namespace game {
namespace {

// Runs a hint of three pictures in frames of 1/60 s. The times are in thirtieths of a second, so
// 15 is 0.5 s or 30 frames here, and 30 is 1 s or 60 frames.
class TutorialManagerTest : public ::testing::Test {
protected:
    // The picture starts inactive, and Speed is 1 so that the authored times apply unchanged. The
    // text sits in a child of Caption, and the tests look at Caption because that is the object
    // shown and hidden.
    void SetUp() override {
        engine::ContentLoader loader(test.world());
        ASSERT_TRUE(loader.LoadDocuments(
            {{"assets/a.json", engine::ContentLoader::DocumentKind::Assets, R"({"assets": [
                {"name": "Hint", "type": "TutorialType", "sprites": ["A", "B", "C"], "times": [15, 15, 30], "text": "Drag"},
                {"name": "Speed", "type": "FloatVariable", "value": 1},
                {"name": "ShowText", "type": "BoolVariable", "value": false}]})"},
             {"scene.json", engine::ContentLoader::DocumentKind::Scene, R"({"objects": [
                {"name": "UI", "components": [{"type": "Canvas"}, {"type": "TutorialManager", "tutorialType": "Hint",
                  "speedMultiplier": "Speed", "isToShowTutorialText": "ShowText", "image": "UI/Picture",
                  "tutorialTextUI": "UI/Caption/Text"}],
                 "children": [{"name": "Picture", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                              {"name": "Caption", "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}
             ]})"}}))
            << loader.ErrorReport();
        manager = test->FindObjectOfType<TutorialManager>();
        picture = test->Find("UI/Picture")->GetComponent<engine::Image>();
    }

    // The picture shown after each frame, for `frames` frames.
    std::string Pictures(int frames) {
        std::string seen;
        for (int i = 0; i < frames; ++i) {
            test.Step();
            // The sprite names are single letters, so the string has one character for one frame
            // and its length is the number of frames.
            seen += picture->sprite;
        }
        return seen;
    }

    test::TestWorld test{1.0f / 60.0f};
    TutorialManager* manager = nullptr;
    engine::Image* picture = nullptr;
};

// The text's switch is off throughout, so the picture changes along the way must leave the caption
// hidden.
TEST_F(TutorialManagerTest, PicturesStepOnTheirTimesAndWrap) {
    manager->Show();
    EXPECT_EQ(picture->sprite, "A");
    // A for 0.5 s, B for 0.5 s, C for 1 s, then A again: 30, 30 and 60 frames.
    const std::string seen = Pictures(130);
    // Folds the string into runs of equal letters, so AAAB becomes A with 3 and B with 1. A return
    // to A opens a new run, which is how the wrap shows.
    std::vector<std::pair<char, int>> runs;
    for (const char c : seen) {
        if (runs.empty() || runs.back().first != c) {
            runs.push_back({c, 0});
        }
        ++runs.back().second;
    }
    // 29, 30 and 60 frames make 119, so 130 frames reach about 11 into the second A. That last run
    // is cut short, and so only its letter is checked.
    ASSERT_EQ(runs.size(), 4u) << seen;
    EXPECT_EQ(runs[0].first, 'A');
    EXPECT_EQ(runs[0].second, 29); // its first frame is the one Show ran before
    EXPECT_EQ(runs[1].first, 'B');
    EXPECT_NEAR(runs[1].second, 30, 1); // summed 1/60 s steps land a hair either side of the time
    EXPECT_EQ(runs[2].first, 'C');
    EXPECT_NEAR(runs[2].second, 60, 1);
    EXPECT_EQ(runs[3].first, 'A');
    EXPECT_FALSE(test->Find("UI/Caption")->activeSelf()) << "the text stays hidden while its switch is off";
}

// The two factors are set to 0 one after the other, each with the other at 1, so either alone must
// stop the steps.
TEST_F(TutorialManagerTest, NoSpeedOrNoTimeFreezesThePictureAndTheTextComesAtTheNextChange) {
    manager->Show();
    test->assets().Find<engine::SharedVariable<float>>("Speed")->SetValue(0.0f);
    // At normal speed 120 frames are 2 s, the length of the whole cycle, so B and C would have
    // shown up.
    EXPECT_EQ(Pictures(120), std::string(120, 'A'));
    test->assets().Find<engine::SharedVariable<float>>("Speed")->SetValue(1.0f);
    engine::Time::setTimeScale(0.0f);
    EXPECT_EQ(Pictures(60), std::string(60, 'A'));
    engine::Time::setTimeScale(1.0f);
    test->assets().Find<engine::SharedVariable<bool>>("ShowText")->SetValue(true);
    // Turning the switch on does nothing by itself, since it is read when a picture is put up.
    EXPECT_FALSE(test->Find("UI/Caption")->activeSelf());
    // The frozen frames added no time, so A still has about 29 frames to go and 30 are enough to
    // reach B, whose change brings up the caption.
    Pictures(30);
    EXPECT_TRUE(test->Find("UI/Caption")->activeSelf());
    manager->Hide();
    EXPECT_FALSE(test->Find("UI/Picture")->activeSelf());
    EXPECT_FALSE(test->Find("UI/Caption")->activeSelf());
}

} // namespace
} // namespace game
