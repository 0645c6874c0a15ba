/*
 * Checks the world text helpers of UtilClass in a stepped test world: plain labels, popups that
 * drift and vanish, and labels refreshed from a function. A popup or live label puts an entry in
 * FunctionUpdater::updaterList, and stepping the world moves or rewrites the text, so the tests
 * look at both the text object and that list. The list, the time scale and the trace sink are
 * static state shared by the whole process. Exact checks on the list therefore count on nothing
 * being left from an earlier world, and tests that change the scale or the sink put it back.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "game/core/FunctionUpdater.h"
#include "game/core/UtilClass.h"

#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Compares axis by axis, so a failure names the component that is off. The tolerance absorbs the
// rounding that builds up when a position is summed over many frames.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Keeps the order of the list, so comparing with a one-element vector checks the number of
// updaters and their name at once.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& updater : FunctionUpdater::updaterList) {
        names.push_back(updater->functionName());
    }
    return names;
}

std::size_t ObjectsNamed(engine::World& world, const std::string& name) {
    std::size_t count = 0;
    for (const auto& object : world.Objects()) {
        // An object already marked for destruction does not count, even while the world still
        // lists it.
        if (object->name() == name && !object->isBeingDestroyed()) {
            ++count;
        }
    }
    return count;
}

TEST(WorldTextTest, MakesAWhiteCentredTextObjectUnderItsParent) {
    ::test::TestWorld test;
    engine::SceneObject* parent = test->CreateObject("Parent");
    // Away from the origin, so that local and world positions differ in the checks below.
    parent->transform().setPosition(Vec3(10.0f, 0.0f, 0.0f));

    engine::TextMesh* rooted = UtilClass::CreateWorldText("hello");
    engine::TextMesh* placed = UtilClass::CreateWorldText(
        &parent->transform(), "hi", Vec3(0.0f, 1.0f, 0.0f), 12, engine::Color{1.0f, 0.0f, 0.0f, 0.5f},
        {engine::HorizontalTextAlignment::Left, engine::VerticalTextAlignment::Top}, 7);
    ASSERT_NE(rooted, nullptr);
    ASSERT_NE(placed, nullptr);

    EXPECT_EQ(rooted->gameObject().name(), "World_Text");
    EXPECT_EQ(rooted->transform().parent(), nullptr);
    EXPECT_EQ(rooted->text, "hello");
    EXPECT_EQ(rooted->fontSize, 40.0f);
    EXPECT_EQ(rooted->color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(rooted->alignment, (engine::TextAlignment{engine::HorizontalTextAlignment::Center,
                                                        engine::VerticalTextAlignment::Middle}));
    EXPECT_EQ(rooted->sortingOrder, UtilClass::sortingOrderDefault);
    EXPECT_TRUE(rooted->meshUpToDate());

    EXPECT_EQ(placed->gameObject().name(), "World_Text");
    EXPECT_EQ(placed->transform().parent(), &parent->transform());
    ExpectNear(placed->transform().localPosition(), Vec3(0.0f, 1.0f, 0.0f));
    ExpectNear(placed->transform().position(), Vec3(10.0f, 1.0f, 0.0f)); // the local position is kept
    EXPECT_EQ(placed->fontSize, 12.0f);
    EXPECT_EQ(placed->color, (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(placed->alignment.horizontal, engine::HorizontalTextAlignment::Left);
    EXPECT_EQ(placed->sortingOrder, 7);
    EXPECT_TRUE(placed->meshUpToDate());
    // Writing the text makes the mesh stale, which shows that the true result above came from a
    // mesh built at creation.
    placed->text = "changed";
    EXPECT_FALSE(placed->meshUpToDate());
}

// One popup run. lastFrame is popupTime / dt rounded up: 1 / 0.25 gives 4, 0.5 / 0.2 = 2.5 gives
// 3, and 2 / 0.125 gives 16.
struct DriftCase {
    const char* name;
    float dt;
    float popupTime;
    Vec3 start;
    Vec3 end;
    int lastFrame; // the frame at whose end the text is gone
};

TEST(WorldTextTest, PopupsDriftAtAConstantRateAndVanishWhenTheirTimeRunsOut) {
    const DriftCase cases[] = {
        {"one second, quarter frames", 0.25f, 1.0f, Vec3(1.0f, 0.0f, 2.0f), Vec3(1.0f, 20.0f, 2.0f), 4},
        {"half second, 0.2 s frames", 0.2f, 0.5f, Vec3(0.0f), Vec3(5.0f, 0.0f, -5.0f), 3},
        {"two seconds, eighth frames", 0.125f, 2.0f, Vec3(0.0f, 2.0f, 0.0f), Vec3(0.0f, 4.0f, 0.0f), 16},
    };
    for (const DriftCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::test::TestWorld test(c.dt);
        engine::TextMesh* text = UtilClass::CreateWorldTextPopup(
            nullptr, "7", c.start, 40, engine::Color{1, 1, 1, 1}, c.end, c.popupTime);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->alignment.vertical, engine::VerticalTextAlignment::Geometry);
        EXPECT_EQ(text->sortingOrder, 5000);
        EXPECT_EQ(Names(), std::vector<std::string>{"WorldTextPopup"});
        // The popup destroys its own text, so the raw pointer must not be used after the last
        // frame. The Ref turns false instead.
        const engine::Ref<engine::TextMesh> ref(text);
        // World units per second. The first case gives (0, 20, 0), or 5 units a frame; the second
        // gives (10, 0, -10), or 2 units a frame on x and z.
        const Vec3 rate = (c.end - c.start) / c.popupTime;
        for (int frame = 1; frame < c.lastFrame; ++frame) {
            test.Step();
            ASSERT_TRUE(ref) << "gone early, at frame " << frame;
            ExpectNear(ref->transform().position(), c.start + rate * (c.dt * static_cast<float>(frame)));
        }
        // The frame that uses up the time. In the second case 0.6 s have passed against 0.5 s, so
        // the text was last seen after frame 2 at (4, 0, -4), short of its end point.
        test.Step();
        EXPECT_FALSE(ref) << "still there after frame " << c.lastFrame;
        EXPECT_TRUE(FunctionUpdater::updaterList.empty());
        // The helper object that ran the updater has to go as well, not just its entry in the
        // list.
        EXPECT_EQ(ObjectsNamed(test.world(), "FunctionUpdater Object WorldTextPopup"), 0u);
    }
}

TEST(WorldTextTest, TheShortPopupRisesTwentyUnitsInOneSecond) {
    ::test::TestWorld test(0.25f);
    const engine::Ref<engine::TextMesh> text = UtilClass::CreateWorldTextPopup("hit", Vec3(3.0f, 1.0f, 0.0f));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->fontSize, 40.0f);
    EXPECT_EQ(text->color, (engine::Color{1, 1, 1, 1}));
    // 0.75 s at 20 units a second is a rise of 15, from y = 1 to 16. The fourth frame completes
    // the second and removes the text.
    test.Step(3);
    ExpectNear(text->transform().position(), Vec3(3.0f, 16.0f, 0.0f));
    test.Step();
    EXPECT_FALSE(text);
}

// The start is placed in the parent's space, the movement is added in world units: a turned parent
// of scale 2 neither turns nor doubles the rise.
TEST(WorldTextTest, PopupsMoveInWorldUnitsWhateverTheirParentAndFreezeWithTime) {
    ::test::TestWorld test(0.25f);
    engine::SceneObject* parent = test->CreateObject("Parent");
    parent->transform().setPosition(Vec3(5.0f, 0.0f, 0.0f));
    // A quarter turn about z takes local +y to world -x. The local start (0, 2, 0) becomes (-4, 0,
    // 0) after doubling, and the parent at x = 5 brings it to (1, 0, 0).
    parent->transform().setLocalRotation(engine::math::FromEulerDegrees(Vec3(0.0f, 0.0f, 90.0f)));
    parent->transform().setLocalScale(Vec3(2.0f));
    const engine::Ref<engine::TextMesh> text =
        UtilClass::CreateWorldTextPopup(&parent->transform(), "5", Vec3(0.0f, 2.0f, 0.0f), 10,
                                        engine::Color{1, 1, 1, 1}, Vec3(0.0f, 4.0f, 0.0f), 1.0f);
    ExpectNear(text->transform().position(), Vec3(1.0f, 0.0f, 0.0f)); // (0, 2, 0) turned and doubled
    test.Step(2);
    ExpectNear(text->transform().position(), Vec3(1.0f, 1.0f, 0.0f)); // 2 units a second, upward

    // Ten frames would be 2.5 s, well past the popup's one second, so a popup counting real time
    // would be gone by the check below.
    engine::Time::setTimeScale(0.0f);
    test.Step(10);
    // Restored before the ASSERT, which can leave the test early and would otherwise hand a frozen
    // clock to the next one.
    engine::Time::setTimeScale(1.0f);
    ASSERT_TRUE(text);
    ExpectNear(text->transform().position(), Vec3(1.0f, 1.0f, 0.0f));

    test.Step();
    ExpectNear(text->transform().position(), Vec3(1.0f, 1.5f, 0.0f));
}

// The popup is given 10 s and the test runs for one at most, so its end can come only from losing
// its parent.
TEST(WorldTextTest, APopupDestroyedWithItsParentEndsQuietly) {
    ::test::TestWorld test(0.25f);
    engine::SceneObject* parent = test->CreateObject("Parent");
    const engine::Ref<engine::TextMesh> text = UtilClass::CreateWorldTextPopup(
        &parent->transform(), "3", Vec3(0.0f), 10, engine::Color{1, 1, 1, 1}, Vec3(0.0f, 1.0f, 0.0f), 10.0f);
    test.Step();
    test->Destroy(parent);
    test.Step();
    EXPECT_FALSE(text);
    ASSERT_EQ(FunctionUpdater::updaterList.size(), 1u); // it notices at its next frame
    // The updater now runs with its text already destroyed. It must finish without touching it and
    // leave the list.
    test.Step(2);
    EXPECT_TRUE(FunctionUpdater::updaterList.empty());
}

TEST(WorldTextTest, CreatingAPopupIsTraced) {
    ::test::TestWorld test;
    std::vector<nlohmann::json> popups;
    // The sink holds a reference to the local vector, so it has to be removed before this test
    // returns.
    engine::Trace::SetSink([&](const std::string& event, const nlohmann::json& fields) {
        if (event == "popup") {
            popups.push_back(fields);
        }
    });
    engine::SceneObject* parent = test->CreateObject("Parent");
    parent->transform().setPosition(Vec3(1.0f, 0.0f, 0.0f));
    UtilClass::CreateWorldTextPopup(&parent->transform(), "12", Vec3(0.0f, 2.0f, 0.0f), 10,
                                    engine::Color{1, 1, 1, 1}, Vec3(0.0f, 4.0f, 0.0f), 2.0f);
    // Made while the sink is still listening: the count of one below shows that a plain label
    // sends no popup event.
    UtilClass::CreateWorldText("label");
    engine::Trace::SetSink(nullptr);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]["text"], "12");
    // The traced position is in world space: the parent's (1, 0, 0) plus the local (0, 2, 0).
    EXPECT_EQ(popups[0]["position"], nlohmann::json::array({1.0f, 2.0f, 0.0f}));
}

TEST(WorldTextTest, ALiveLabelShowsItsFunctionsValueInTheSameFrame) {
    ::test::TestWorld test;
    int value = 1;
    engine::SceneObject* parent = test->CreateObject("Parent");
    // Captures value by reference, so the label sees later writes to it.
    auto updater = UtilClass::CreateWorldTextUpdater([&] { return "hp " + std::to_string(value); },
                                                     Vec3(0.0f, 1.0f, 0.0f), &parent->transform());
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->functionName(), "WorldTextUpdater");
    engine::TextMesh* text = parent->GetComponentInChildren<engine::TextMesh>();
    ASSERT_NE(text, nullptr);
    // Already filled in before any frame has run.
    EXPECT_EQ(text->text, "hp 1");
    EXPECT_EQ(text->sortingOrder, 5000);
    // The repeated 2 covers a value that did not change, and -3 a negative one.
    for (const int next : {2, 2, 7, -3}) {
        value = next;
        test.Step();
        EXPECT_EQ(text->text, "hp " + std::to_string(next));
    }
    EXPECT_EQ(FunctionUpdater::updaterList.size(), 1u); // it never finishes
}

} // namespace
} // namespace game::testing
