// A shell button's label follows the finger: down while the button looks pressed, back when the
// press ends however it ends, and left alone while the button takes no taps.
#include "game/ui/shell/ButtonPressedDisplacement.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include "tests/support/TouchWorld.h"

namespace game {
namespace {

// A button covering screen pixels (100, 100) to (300, 200) on the default 540 x 960 screen, its
// label resting at (0, 10) in it.
constexpr const char* kScene = R"({"objects": [
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "anchoredPosition": [100, 100], "sizeDelta": [200, 100]},
            {"type": "Image", "raycastTarget": true},
            {"type": "Button",
             "onPointerDown": [{"object": "UI/Go", "component": "ButtonPressedDisplacement", "operation": "Down"}],
             "onPointerUp": [{"object": "UI/Go", "component": "ButtonPressedDisplacement", "operation": "Up"}]},
            {"type": "ButtonPressedDisplacement", "offsetX": 2, "offsetY": 6, "textRect": "UI/Go/Label"}],
         "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 10]}, {"type": "Text", "text": "Go"}]}]}
    ]}
]})";

// Loads the scene above into a fresh touch world for each test and reads the label's anchored
// position after simulated touches. Down and Up are reached through the button's pointer events in
// the scene, or called directly.
class ButtonPressedDisplacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ContentLoader loader(touch.world());
        // The loader's report is added to the message, since a broken scene would otherwise fail
        // without a reason.
        ASSERT_TRUE(
            loader.LoadDocuments({{"scene.json", engine::ContentLoader::DocumentKind::Scene, kScene}}))
            << loader.ErrorReport();
        touch.Step(); // first frame: the resting place is taken
    }
    // Looks the label up by its path on each call, so the path has to match the names in the
    // scene.
    engine::Vec2 LabelAt() {
        return touch.world().Find("UI/Go/Label")->GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    engine::Button& button() { return *touch.world().Find("UI/Go")->GetComponent<engine::Button>(); }

    test::TouchWorld touch;
    const engine::Vec2 kOn{150, 150};
    // Past the button's right edge at x 300 but at the same height, so moving here slides off
    // sideways.
    const engine::Vec2 kOff{400, 150};
    const engine::Vec2 kRest{0, 10};
    // The rest (0, 10) with offsetX 2 added and offsetY 6 taken off: a positive offsetY moves the
    // label down.
    const engine::Vec2 kDown{2, 4};
};

TEST_F(ButtonPressedDisplacementTest, TheLabelIsDownExactlyWhileTheButtonLooksPressed) {
    int clicks = 0;
    button().clicked().Add(this, [&clicks] { ++clicks; });
    touch.Press(kOn);
    touch.Step();
    EXPECT_EQ(LabelAt(), kDown);
    // The finger is still held here; leaving the button is enough to bring the label back.
    touch.Move(kOff);
    touch.Step();
    EXPECT_EQ(LabelAt(), kRest) << "slid off";
    touch.Move(kOn);
    touch.Step();
    EXPECT_EQ(LabelAt(), kDown) << "back on";
    touch.Release(kOn);
    touch.Step();
    EXPECT_EQ(LabelAt(), kRest);
    EXPECT_EQ(clicks, 1) << "the tap still lands";

    touch.Press(kOn);
    touch.Step();
    // No frame is stepped between these calls and the check, so the label has to return during the
    // switch itself, not on a later update.
    touch.world().Find("UI/Go")->SetActive(false); // the panel goes away under the finger
    touch.world().Find("UI/Go")->SetActive(true);
    EXPECT_EQ(LabelAt(), kRest);
    // The late release of a press that was cut short must not move the label again.
    touch.Release(kOn);
    touch.Step();
    EXPECT_EQ(LabelAt(), kRest);
}

TEST_F(ButtonPressedDisplacementTest, AButtonThatTakesNoTapsKeepsItsLabelInPlace) {
    auto& displacement = *touch.world().Find("UI/Go")->GetComponent<ButtonPressedDisplacement>();
    // Set before the press, so neither the touch events nor the direct call may move the label.
    button().interactable = false;
    touch.Press(kOn);
    touch.Step();
    displacement.Down(); // even when called directly
    EXPECT_EQ(LabelAt(), kRest);
    // Down runs while the button takes taps and moves the label. The button is then switched off
    // before Up, which therefore leaves the label where it is.
    button().interactable = true;
    displacement.Down();
    button().interactable = false;
    displacement.Up();
    EXPECT_EQ(LabelAt(), kDown) << "Up leaves it too while not interactable";
}

TEST_F(ButtonPressedDisplacementTest, ADisplacementWithoutItsTextIsRefusedAtLoad) {
    // A second world keeps this load apart from the scene that SetUp has already loaded.
    test::TouchWorld other;
    engine::ContentLoader loader(other.world());
    const char* scene =
        R"({"objects": [{"name": "B", "components": [{"type": "ButtonPressedDisplacement"}]}]})";
    EXPECT_FALSE(loader.LoadDocuments({{"scene.json", engine::ContentLoader::DocumentKind::Scene, scene}}));
    // The report has to name the field that was left out, so that whoever wrote the scene can find
    // it.
    EXPECT_NE(loader.ErrorReport().find("textRect"), std::string::npos) << loader.ErrorReport();
}

} // namespace
} // namespace game
