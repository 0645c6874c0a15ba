// Utility components that fit the view, face things, show and hide interface, shake, and read
// swipes for the game.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/utility/CameraAutoFOV.h"
#include "game/utility/CameraShake.h"
#include "game/utility/ImageFillSetter.h"
#include "game/utility/LockRotation.h"
#include "game/utility/LookAtCamera.h"
#include "game/utility/LookAtTargetObject.h"
#include "game/utility/SwipeDetector.h"
#include "game/utility/ToggleHideUI.h"
#include "game/utility/UIScreenFromWorldTarget.h"
#include "game/utility/WorldSpaceOverlayUI.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TouchWorld.h"
#include "tests/support/VectorNear.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Makes a camera under the MainCamera tag. The components under test are handed no camera, so they
// have to find this one by themselves.
engine::Camera* AddMainCamera(engine::World& world, Vec3 at = Vec3(0.0f)) {
    engine::SceneObject* object = world.CreateObject("Main Camera");
    object->setTag("MainCamera");
    object->transform().setPosition(at);
    return object->AddComponent<engine::Camera>();
}

TEST(CameraAutoFOV, KeepsTheHorizontalViewAcrossScreenShapes) {
    struct Case {
        int width;
        int height;
        float expected; // vertical degrees for a 60-degree view fitted at 9:16
    };
    // The horizontal half-angle is fixed by the reference: tan(30) * 9/16 = 0.3248. Dividing by
    // the aspect gives the vertical one: at 600x800, 0.3248 / 0.75 = 0.433, whose arctangent is
    // 23.4 degrees, so 46.83 in full.
    const Case cases[] = {
        {540, 960, 60.0f},   // the reference shape: unchanged
        {1080, 1920, 60.0f}, // the same shape, more pixels
        {600, 800, 46.83f},  // wider: less to see up and down
        {450, 1000, 71.63f}, // narrower: more
    };
    for (const Case& c : cases) {
        // The resolution has to be set before the component is added, because the fit is checked
        // without stepping a frame.
        engine::Screen::SetResolution(c.width, c.height);
        test::TestWorld tw;
        engine::Camera* camera = AddMainCamera(tw.world());
        tw->CreateObject("Fit")->AddComponent<game::CameraAutoFOV>();
        EXPECT_NEAR(camera->fieldOfView, c.expected, 0.1f) << c.width << "x" << c.height;
        // The horizontal view matches the reference's.
        const float across =
            2.0f * std::atan(std::tan(glm::radians(camera->fieldOfView) / 2.0f) * camera->aspect());
        EXPECT_NEAR(glm::degrees(across), 36.0f, 0.1f);
    }
    // The resolution is global state and would otherwise carry over into later tests.
    engine::Screen::Reset();

    test::TestWorld none;
    // The capture starts before the component is added, since the missing camera is reported at
    // that moment and not in a later frame.
    test::LogCapture log;
    none->CreateObject("Fit")->AddComponent<game::CameraAutoFOV>();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"Fit\""), 1u);
}

TEST(LookAtCamera, FacesTheMainCameraAndSaysOnceWhenThereIsNone) {
    test::TestWorld tw;
    AddMainCamera(tw.world(), Vec3(0.0f, 10.0f, -10.0f));
    engine::SceneObject* label = tw->CreateObject("Label");
    label->transform().setPosition(Vec3(0.0f, 0.0f, 0.0f));
    auto* look = label->AddComponent<game::LookAtCamera>();
    tw.Step();
    test::ExpectVecNear(label->transform().forward(), glm::normalize(Vec3(0.0f, 10.0f, -10.0f)));
    // The extra turn is applied in the object's own frame: half a turn about its tilted up axis
    // reverses forward completely. About the world's y axis it would give (0, 10, 10) instead.
    look->additionalRotation = Vec3(0.0f, 180.0f, 0.0f);
    tw.Step();
    test::ExpectVecNear(label->transform().forward(), glm::normalize(Vec3(0.0f, -10.0f, 10.0f)));

    test::TestWorld dark;
    engine::SceneObject* parent = dark->CreateObject("Enemy");
    dark->CreateObject("Bar", parent)->AddComponent<game::LookAtCamera>();
    test::LogCapture log;
    // Three frames without a camera must log one error, not three, and the message carries the
    // path from the parent down.
    dark.Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"Enemy/Bar\""), 1u);
}

TEST(LookAtTargetObject, FacesTheReferencedObjectAndSkipsAnEmptyReference) {
    test::TestWorld tw;
    engine::SceneObject* eye = tw->CreateObject("Eye");
    engine::SceneObject* target = tw->CreateObject("Target");
    target->transform().setPosition(Vec3(5.0f, 0.0f, 0.0f));
    auto* look = eye->AddComponent<game::LookAtTargetObject>();
    // A zero up vector gives a look-at no usable sideways axis. It stays in force for the second
    // step, where the target is set, so the fallback is really used.
    look->worldUp = Vec3(0.0f); // taken as world up
    tw.Step();
    // With no target the rotation is left as it was, facing +z.
    test::ExpectVecNear(eye->transform().forward(), Vec3(0.0f, 0.0f, 1.0f));
    look->target = engine::ValueRef<engine::Ref<engine::SceneObject>>(target);
    tw.Step();
    test::ExpectVecNear(eye->transform().forward(), Vec3(1.0f, 0.0f, 0.0f));
}

TEST(LockRotation, HoldsTheWorldRotationItWasMadeWith) {
    test::TestWorld tw;
    engine::SceneObject* parent = tw->CreateObject("Parent");
    engine::SceneObject* child = tw->CreateObject("Child", parent);
    // No frame runs between adding the component and turning the parent, so the rotation must be
    // captured as the component is added. Unlocked, the child would be carried round to face +x.
    child->AddComponent<game::LockRotation>();
    parent->transform().setRotation(engine::math::FromEulerDegrees(Vec3(0.0f, 90.0f, 0.0f)));
    tw.Step();
    test::ExpectVecNear(child->transform().forward(), Vec3(0.0f, 0.0f, 1.0f));
}

TEST(ToggleHideUI, ShowsHidesListedObjectsAndFadesItsOwn) {
    test::TestWorld tw;
    engine::SceneObject* self = tw->CreateObject("Switch");
    auto* image = self->AddComponent<engine::Image>();
    auto* label = tw->CreateObject("Caption", self)->AddComponent<engine::Text>();
    engine::SceneObject* panel = tw->CreateObject("Panel");
    engine::SceneObject* inner = tw->CreateObject("Inner", panel);
    auto* toggle = self->AddComponent<game::ToggleHideUI>();
    // The switch lists itself among the objects to hide, yet has to stay active: its own image and
    // the caption below it are made transparent instead.
    toggle->images = {panel, self};

    toggle->Toggle(); // from the default (shown): hidden
    EXPECT_FALSE(panel->activeSelf());
    // Checks the child's own flag. Switching off the panel alone would hide the child but leave
    // this flag true.
    EXPECT_FALSE(inner->activeSelf()) << "every object below is switched too";
    EXPECT_TRUE(self->activeSelf());
    EXPECT_EQ(image->color, (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(label->color.a, 0.0f);

    toggle->SetState(true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(inner->activeSelf());
    // Showing again sets an opaque white image and an opaque black caption.
    EXPECT_EQ(image->color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(label->color, (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(WorldSpaceOverlayUI, GivesEachSourceMaterialOneOverlayCopyAndNamesGraphicsWithout) {
    test::TestWorld tw;
    auto* bars = tw->assets().Create<engine::Material>("Bar");
    // The hierarchy is staged so that the renderers and their materials are in place before the
    // overlay component becomes active with the root.
    engine::SceneObject* root = tw->CreateStaged("Health Bar");
    auto* back = tw->CreateStaged("Back", root)->AddComponent<engine::MeshRenderer>();
    back->sharedMaterial = bars;
    engine::SceneObject* fillObject = tw->CreateStaged("Fill", root);
    // Switched off on its own, so activating the root does not wake it; its renderer must still be
    // given the copy.
    fillObject->SetActive(false);
    auto* fill = fillObject->AddComponent<engine::MeshRenderer>();
    fill->sharedMaterial = bars;
    tw->CreateStaged("Bare", root)->AddComponent<engine::MeshRenderer>();
    root->AddComponent<game::WorldSpaceOverlayUI>();
    tw->Activate(*root);
    test::LogCapture log;
    tw.Step();

    ASSERT_NE(back->sharedMaterial.get(), nullptr);
    // Both renderers began with the same material, so they must now share one new material that is
    // not the source.
    EXPECT_NE(back->sharedMaterial.get(), bars);
    EXPECT_EQ(back->sharedMaterial.get(), fill->sharedMaterial.get())
        << "one copy per source, inactive included";
    // The property is present on the copy and absent from the source, so other users of the shared
    // asset keep their look.
    EXPECT_EQ(back->sharedMaterial->GetInt(game::WorldSpaceOverlayUI::kDepthTestProperty), 8);
    EXPECT_FALSE(bars->HasInt(game::WorldSpaceOverlayUI::kDepthTestProperty)) << "the source is left alone";
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "WorldSpaceOverlayUI: skipping target without material Bare.MeshRenderer"),
              1u);
}

TEST(CameraShake, JumpsAboutAndComesBackToWhereItStood) {
    test::TestWorld tw(0.02f);
    engine::SceneObject* lens = tw->CreateObject("Lens");
    // The rest position is not the origin, so returning to it can be told apart from a reset to
    // zero.
    lens->transform().setLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
    auto* shake = lens->AddComponent<game::CameraShake>();
    shake->shakeDuration = 0.3f;
    shake->shakeStrenght = Vec3(0.4f, 0.4f, 0.0f);
    shake->vibrato = 20;
    shake->randomness = 90.0f;
    shake->Shake();
    float farthest = 0.0f;
    // Ten steps of 0.02 s cover 0.2 s of the 0.3 s shake. The largest distance is kept because a
    // single frame may fall close to the rest position.
    for (int i = 0; i < 10; ++i) {
        tw.Step();
        farthest =
            std::max(farthest, glm::distance(lens->transform().localPosition(), Vec3(0.0f, 1.0f, 0.0f)));
        EXPECT_EQ(lens->transform().localPosition().z, 0.0f) << "a zero axis does not shake";
    }
    EXPECT_GT(farthest, 0.05f);
    // Ten more steps bring the time to 0.4 s, past the end of the shake.
    tw.Step(10);
    test::ExpectVecNear(lens->transform().localPosition(), Vec3(0.0f, 1.0f, 0.0f));
}

TEST(ImageFillSetter, GlidesOrJumpsToTheScaledAmount) {
    test::TestWorld tw(0.05f);
    engine::SceneObject* bar = tw->CreateObject("Bar");
    auto* image = bar->AddComponent<engine::Image>();
    auto* setter = bar->AddComponent<game::ImageFillSetter>();
    setter->image = image;
    setter->scaleFactor = 200.0f;
    // The amount is divided by the scale factor: 50 / 200 = 0.25 at once, and later 100 / 200 =
    // 0.5 as the goal of the glide.
    setter->SetFillNoTween(50.0f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    setter->SetFill(100.0f);
    tw.Step();
    EXPECT_GT(image->fillAmount, 0.25f);
    EXPECT_LT(image->fillAmount, 0.5f);
    // Eleven steps of 0.05 s make 0.55 s in all, by which time the glide must have arrived and
    // stopped at the goal.
    tw.Step(10);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
}

TEST(UIScreenFromWorldTarget, PinsTheElementOverItsTarget) {
    test::TestWorld tw;
    // Clears any resolution left by another test, since the expected position depends on the
    // screen's height.
    engine::Screen::Reset();
    auto* camera = AddMainCamera(tw.world());
    camera->fieldOfView = 90.0f;
    engine::SceneObject* target = tw->CreateObject("Enemy");
    target->transform().setPosition(Vec3(0.0f, 5.0f, 5.0f)); // the top edge, middle across
    engine::SceneObject* canvas = tw->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* marker = tw->CreateObject("Marker", canvas);
    auto* rect = marker->AddComponent<engine::RectTransform>();
    auto* pin = marker->AddComponent<game::UIScreenFromWorldTarget>();
    pin->SetTargetObject(target);
    pin->screenOffset = Vec3(10.0f, -20.0f, 0.0f);
    tw.Step();
    // With a 90-degree view, a point as high as it is far lies on the top edge, 480 units above
    // the middle. The offset is then added: (0 + 10, 480 - 20).
    test::ExpectVecNear(rect->anchoredPosition, Vec2(10.0f, 480.0f - 20.0f), 0.01f);
}

TEST(GameSwipeDetector, ReportsUnitStepsAndCanReportSeveralInOneDrag) {
    struct Case {
        bool afterRelease;
        std::vector<Vec2> path; // press at the first point, move through the rest, lift at the last
        std::vector<Vec2> expected;
    };
    // With reports during the drag, 30 right and then 40 down give two swipes. After release only
    // the whole movement counts: (30, -40) is longer in y, so one swipe down. The move of (10, 5)
    // is too short to report.
    const Case cases[] = {
        {false,
         {Vec2(100.0f), Vec2(130.0f, 100.0f), Vec2(130.0f, 60.0f)},
         {Vec2(1.0f, 0.0f), Vec2(0.0f, -1.0f)}},
        {true, {Vec2(100.0f), Vec2(130.0f, 100.0f), Vec2(130.0f, 60.0f)}, {Vec2(0.0f, -1.0f)}},
        {false, {Vec2(100.0f), Vec2(110.0f, 105.0f)}, {}},
        {true, {Vec2(100.0f), Vec2(60.0f, 90.0f)}, {Vec2(-1.0f, 0.0f)}},
        {true, {Vec2(100.0f), Vec2(130.0f, 130.0f)}, {}}, // equal axes: neither wins
    };
    for (const Case& c : cases) {
        test::TouchWorld touch;
        auto* channel = touch.world().assets().Create<engine::EventChannel<Vec2>>("Swipes");
        std::vector<Vec2> seen;
        // The address of the list serves as the key of the registration, and the callback adds to
        // that same list.
        channel->Register(&seen, [&seen](Vec2 direction) { seen.push_back(direction); });
        auto* detector = touch.world().CreateObject("Swipes")->AddComponent<game::utility::SwipeDetector>();
        detector->onSwipe = channel;
        detector->detectSwipeAfterRelease = c.afterRelease;
        // Each point gets a frame of its own, so the detector sees the press before the first move
        // and can report between moves. The release comes at the last point and adds no distance.
        touch.Press(c.path.front());
        touch.Step();
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            touch.Move(c.path[i]);
            touch.Step();
        }
        touch.Release(c.path.back());
        touch.Step();
        EXPECT_EQ(seen, c.expected) << "after release " << c.afterRelease << ", " << c.path.size()
                                    << " points";
    }
}

} // namespace
