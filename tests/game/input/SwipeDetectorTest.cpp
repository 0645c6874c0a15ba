/*
 * Plays simulated touch strokes at the swipe detector and checks which direction channel it
 * raises, what record it sends, and what it logs and traces. The fixture listens to each channel
 * and hands the same channels to the detector, so a stroke travels from touch input through the
 * detector into the vectors the tests read. The two suites after the fixture's tests use no touch
 * input: one settles equality and hashing of the record, the other checks that content loading
 * refuses a detector with an unassigned channel.
 */
#include "game/input/SwipeDetector.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/input/SwipeData.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TouchWorld.h"

namespace {

using engine::Vec2;
using game::SwipeData;
using game::SwipeDirection;

// A detector with its five channels, counting what each one carried.
class SwipeDetectorTest : public ::testing::Test {
protected:
    // The listeners go on first, and the detector's five fields are filled before any frame is
    // stepped, so no stroke can meet a half-wired detector. Each listener is registered with this
    // as its key and writes into the fixture's own vectors.
    SwipeDetectorTest() {
        engine::AssetRegistry& assets = world().assets();
        up = assets.Create<engine::EventChannel<>>("SwipeUp");
        down = assets.Create<engine::EventChannel<>>("SwipeDown");
        left = assets.Create<engine::EventChannel<>>("SwipeLeft");
        right = assets.Create<engine::EventChannel<>>("SwipeRight");
        records = assets.Create<game::SwipeDataEvent>("OnSwipe");
        up->Register(this, [this] { raised.push_back(SwipeDirection::Up); });
        down->Register(this, [this] { raised.push_back(SwipeDirection::Down); });
        left->Register(this, [this] { raised.push_back(SwipeDirection::Left); });
        right->Register(this, [this] { raised.push_back(SwipeDirection::Right); });
        records->Register(this, [this](SwipeData data) { received.push_back(data); });
        detector = world().CreateObject("Swipes")->AddComponent<game::SwipeDetector>();
        detector->swipeUp = up;
        detector->swipeDown = down;
        detector->swipeLeft = left;
        detector->swipeRight = right;
        detector->onSwipe = records;
    }

    engine::World& world() { return touch.world(); }

    // Press, move and release each get a frame of their own, so one stroke costs three steps. The
    // move already reaches the final point and the release repeats it, so both name the same end.
    void Swipe(Vec2 from, Vec2 to) {
        touch.Press(from);
        touch.Step();
        touch.Move(to);
        touch.Step();
        touch.Release(to);
        touch.Step();
    }

    // A camera at the origin looking along +z at a crate 10 units away, in the middle of the screen.
    engine::SceneObject& AddCameraAndCrate() {
        engine::SceneObject* camera = world().CreateObject("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        engine::SceneObject* crate = world().CreateObject("Crate");
        crate->transform().setPosition(engine::Vec3(0.0f, 0.0f, 10.0f));
        crate->AddComponent<engine::BoxCollider>()->setSize(engine::Vec3(2.0f));
        return *crate;
    }

    // The raw pointers below refer to objects inside this world and are of no use beyond its
    // lifetime.
    test::TouchWorld touch;
    engine::EventChannel<>* up = nullptr;
    engine::EventChannel<>* down = nullptr;
    engine::EventChannel<>* left = nullptr;
    engine::EventChannel<>* right = nullptr;
    game::SwipeDataEvent* records = nullptr;
    game::SwipeDetector* detector = nullptr;
    // Directions in the order their channels fired. Comparing the whole vector with a one-element
    // one shows both that the right channel fired and that no other did.
    std::vector<SwipeDirection> raised;
    std::vector<SwipeData> received;
};

TEST_F(SwipeDetectorTest, DirectionIsDecidedByTheLongerAxisPastTheThreshold) {
    struct Case {
        // Offset from the press to the release, not an absolute point.
        Vec2 move;
        // Empty means that the stroke must raise no direction channel and send no record either.
        std::optional<SwipeDirection> expected;
    };
    // The threshold applies to each axis, not to the length of the stroke: (19, -19) is about 26.9
    // long, yet neither axis passes 20, so nothing fires. Once past it, the larger absolute value
    // picks the axis and its sign the direction: for (5, -25), 25 beats 5 and the negative y gives
    // Down.
    const Case cases[] = {
        {Vec2(20.0f, 0.0f), std::nullopt}, // exactly the threshold is not past it
        {Vec2(20.5f, 3.0f), SwipeDirection::Right},
        {Vec2(0.0f, -20.5f), SwipeDirection::Down},
        {Vec2(30.0f, 30.0f), SwipeDirection::Right}, // an exact diagonal is horizontal
        {Vec2(-30.0f, -30.0f), SwipeDirection::Left},
        {Vec2(5.0f, -25.0f), SwipeDirection::Down},
        {Vec2(-4.0f, 60.0f), SwipeDirection::Up},
        {Vec2(19.0f, -19.0f), std::nullopt},
    };
    // Far enough from zero that each row's end point stays positive; the lowest values reached are
    // x 170 and y 270.
    const Vec2 from(200.0f, 300.0f);
    for (const Case& c : cases) {
        // The same detector serves all rows, so only the collected results are cleared between
        // them. Anything a stroke left behind in the detector would show up in the next row.
        raised.clear();
        received.clear();
        Swipe(from, from + c.move);
        if (!c.expected) {
            EXPECT_TRUE(raised.empty()) << c.move.x << "," << c.move.y;
            EXPECT_TRUE(received.empty());
            continue;
        }
        // These two checks assert instead of expect because received[0] is read right after them.
        ASSERT_EQ(raised, std::vector<SwipeDirection>{*c.expected}) << c.move.x << "," << c.move.y;
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].SwipeDirection, *c.expected);
    }
}

TEST_F(SwipeDetectorTest, RecordHoldsTheReleaseAsStartAndIsLoggedAndTraced) {
    std::vector<nlohmann::json> traced;
    // The sink is shared by the whole program and may see other events, so only those named swipe
    // are kept.
    engine::Trace::SetSink([&](const std::string& event, const nlohmann::json& fields) {
        if (event == "swipe") {
            traced.push_back(fields);
        }
    });
    test::LogCapture log;
    Swipe(Vec2(100.0f, 100.0f), Vec2(100.0f, 200.0f));
    // The sink refers to a local vector and has to be gone before that vector is. Removing it
    // ahead of the assertions matters, since a failing ASSERT returns from the test at once.
    engine::Trace::SetSink({});

    ASSERT_EQ(received.size(), 1u);
    const SwipeData& data = received[0];
    // The finger went from y 100 to y 200, so the direction is Up although the two positions in
    // the record are swapped. A reader of the record who subtracts start from end would get the
    // opposite direction.
    EXPECT_EQ(data.SwipeDirection, SwipeDirection::Up);
    EXPECT_EQ(data.StartPosition, Vec2(100.0f, 200.0f));
    EXPECT_EQ(data.EndPosition, Vec2(100.0f, 100.0f));
    EXPECT_FALSE(data.AffectedObject) << "no camera, no object";
    const std::string text =
        "Direction Up StartPosition (100.00, 200.00) EndPosition (100.00, 100.00) AffectedObject  "
        "no object was under the finger ";
    // The text is compared whole, so the two decimals, the double space after AffectedObject and
    // the trailing space all belong to the format. The same text must reach the log exactly once.
    EXPECT_EQ(data.ToString(), text);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, text), 1u);

    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["direction"], "Up");
    EXPECT_EQ(traced[0]["start"], nlohmann::json({100.0, 100.0}))
        << "the trace reads as the stroke was drawn";
    EXPECT_EQ(traced[0]["end"], nlohmann::json({100.0, 200.0}));
}

TEST_F(SwipeDetectorTest, ObjectUnderThePressTravelsWithTheRecord) {
    engine::SceneObject& crate = AddCameraAndCrate();
    test::LogCapture log;
    // The press lands on the crate and the release 130 units to its right, which is well past the
    // threshold and so a valid swipe.
    Swipe(Vec2(270.0f, 480.0f), Vec2(400.0f, 480.0f));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].AffectedObject.get(), &crate);
    // The object's name follows the label without a space, hence HitCrate.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Swipe Object HitCrate"));
    EXPECT_NE(received[0].ToString().find(" AffectedObject Crate"), std::string::npos);

    // Pressed beside the crate: nothing is hit, though the release lands on it.
    Swipe(Vec2(20.0f, 480.0f), Vec2(270.0f, 480.0f));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_FALSE(received[1].AffectedObject);
    // The capture spans both strokes, so a count still at 1 shows that the second one logged no
    // hit.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Swipe Object Hit"), 1u);
}

TEST(SwipeData, EqualityAndHashFollowPositionsDirectionAndObject) {
    test::TestWorld tw;
    engine::SceneObject* a = tw->CreateObject("A");
    engine::SceneObject* b = tw->CreateObject("B");
    const SwipeData base{Vec2(1.0f, 2.0f), Vec2(3.0f, 4.0f), SwipeDirection::Left, nullptr};
    SwipeData same = base;
    SwipeData withA = base;
    // The object is set after copying, so withA and withB differ from base in this one field.
    withA.AffectedObject = a;
    SwipeData withB = base;
    withB.AffectedObject = b;
    SwipeData otherDirection = base;
    otherDirection.SwipeDirection = SwipeDirection::Right;
    // -0.0f and 0.0f compare equal but have different bits. Hashing the raw bits would give equal
    // records different hashes, so HashOf has to bring both zeros to one value.
    SwipeData negativeZero{Vec2(-0.0f, 2.0f), Vec2(3.0f, 4.0f), SwipeDirection::Left, nullptr};
    SwipeData positiveZero{Vec2(0.0f, 2.0f), Vec2(3.0f, 4.0f), SwipeDirection::Left, nullptr};

    EXPECT_TRUE(base.Equals(same));
    EXPECT_EQ(base.GetHashCode(), same.GetHashCode());
    EXPECT_FALSE(withA.Equals(withB)) << "only the object differs";
    EXPECT_FALSE(base.Equals(withA));
    EXPECT_FALSE(base.Equals(otherDirection));
    // Unequal hashes are certain here, not luck: the two directions are mixed in as different
    // numbers, and multiplying by the odd 397 afterwards keeps different 32-bit values different.
    EXPECT_NE(base.GetHashCode(), otherDirection.GetHashCode());
    EXPECT_TRUE(negativeZero.Equals(positiveZero));
    EXPECT_EQ(negativeZero.GetHashCode(), positiveZero.GetHashCode());
    EXPECT_FALSE(base.Equals(42)) << "a value of another type";

    // The mixing rule, worked through by hand for the record above.
    const auto bits = [](float f) { return static_cast<std::uint32_t>(SwipeData::HashOf(f)); };
    // A position folds to x ^ (y << 2). Before each further part the running value is multiplied
    // by 397, in the order start, end, direction, object. The sum is done unsigned because it
    // overflows, which wraps for unsigned integers but is undefined for signed ones.
    std::uint32_t h = bits(1.0f) ^ (bits(2.0f) << 2);
    h = h * 397u ^ (bits(3.0f) ^ (bits(4.0f) << 2));
    // Left enters the hash as 2.
    h = h * 397u ^ 2u;
    // A missing object enters as 0, but the multiplication still happens, so this step can't be
    // dropped.
    h = h * 397u ^ 0u;
    EXPECT_EQ(base.GetHashCode(), static_cast<std::int32_t>(h));
}

TEST(SwipeDetectorContent, EveryChannelMustBeAssigned) {
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    const std::string assets = R"({"assets": [
        {"name": "Up", "type": "EventChannel"}, {"name": "Down", "type": "EventChannel"},
        {"name": "Left", "type": "EventChannel"}, {"name": "Right", "type": "EventChannel"},
        {"name": "Records", "type": "SwipeDataEvent"}]})";
    // The scene leaves out swipeDown while the asset Down exists, so the error comes from the
    // unassigned field and not from an unknown asset.
    const std::string scene = R"({"objects": [{"name": "Input", "components": [
        {"type": "SwipeDetector", "swipeUp": "Up", "swipeLeft": "Left", "swipeRight": "Right",
         "onSwipe": "Records"}]}]})";
    using Kind = engine::ContentLoader::DocumentKind;
    EXPECT_FALSE(loader.LoadDocuments(
        {{"assets/input.json", Kind::Assets, assets}, {"scene.json", Kind::Scene, scene}}));
    // Exactly one error: the four assigned channels must not be reported along with the missing
    // one.
    ASSERT_EQ(loader.errors().size(), 1u) << loader.ErrorReport();
    EXPECT_EQ(loader.errors()[0].file, "scene.json");
    // The path leads through the first object and its first component to the absent field itself,
    // so an author can find the place although nothing is written there.
    EXPECT_EQ(loader.errors()[0].path, "/objects/0/components/0/swipeDown");
}

} // namespace
