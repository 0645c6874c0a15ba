// References to a component of an object that holds more than one of that type: the reference
// says which (by index among its type or by the component's name), and a guess is never made.
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Hittable.h"
#include "game/player/PlayerController.h"

#include "tests/support/TestWorld.h"

namespace {

using Kind = engine::ContentLoader::DocumentKind;

// "P" holds a body sphere (r 0.5) and a named trigger sphere (r 3); "Q" holds one sphere (r 2).
// "Probe" is a Hittable whose collider field is the reference under test.
std::string Scene(const std::string& reference) {
    // The reference is spliced in as raw JSON, so the caller supplies the quotes of a string or a
    // whole object. Probe is the third object, which is why refusals are expected at index 2.
    return R"({"objects": [
        {"name": "P", "components": [{"type": "SphereCollider", "radius": 0.5},
                                     {"type": "SphereCollider", "name": "Range", "radius": 3, "isTrigger": true}]},
        {"name": "Q", "components": [{"type": "SphereCollider", "radius": 2}]},
        {"name": "Probe", "components": [{"type": "Hittable", "collider": )" +
           reference + "}]}]}";
}

// The second radius is 4 where P's second sphere has 3, so a lookup that strayed into the scene
// would show.
const std::string kTemplate = R"({"name": "T", "components": [{"type": "SphereCollider", "radius": 0.5},
    {"type": "SphereCollider", "radius": 4}]})";

// A radius of 0 marks a refusal, which works because no sphere in the scene or the template has
// that radius.
struct Case {
    const char* reference;
    float radius;       // of the sphere chosen; 0 when refused
    const char* reason; // the start of the reason when refused
};

class ComponentReferenceTest : public ::testing::TestWithParam<Case> {};

TEST_P(ComponentReferenceTest, PicksTheNamedComponentOrRefusesTheReference) {
    const Case& c = GetParam();
    test::TestWorld world;
    engine::ContentLoader loader(world.world());
    const bool loaded = loader.LoadDocuments(
        {{"t.json", Kind::Template, kTemplate}, {"scene.json", Kind::Scene, Scene(c.reference)}});
    if (c.radius == 0.0f) {
        ASSERT_FALSE(loaded);
        // One bad reference gives exactly one error, with no follow-on faults from the field it
        // left unset.
        ASSERT_EQ(loader.errors().size(), 1u) << loader.ErrorReport();
        EXPECT_EQ(loader.errors()[0].path, "/objects/2/components/0/collider");
        // Finding the text at position 0 makes this a prefix test, so a case may give just the
        // start of a long reason.
        EXPECT_EQ(loader.errors()[0].reason.rfind(c.reason, 0), 0u) << loader.errors()[0].reason;
        return;
    }
    ASSERT_TRUE(loaded) << loader.ErrorReport();
    const auto* hittable = world->Find("Probe")->GetComponent<game::Hittable>();
    // The field holds a more general collider type; the cast also yields null if nothing was
    // assigned, which the next check catches.
    const auto* sphere = dynamic_cast<const engine::SphereCollider*>(hittable->collider.get());
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->radius(), c.radius);
}

// A bare object name is enough when one component fits, as with Q. P holds two, so it needs an
// index, counted from 0, or a component name. The type alone is still ambiguous, and index 2 is
// refused because the indices end at 1. The same rules apply inside a template. Refusals for an
// ambiguous or out-of-range choice list the selectors that would work.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentReferenceTest,
    ::testing::Values(
        Case{R"("Q")", 2.0f, ""}, Case{R"("P:SphereCollider#0")", 0.5f, ""},
        Case{R"("P:SphereCollider#1")", 3.0f, ""}, Case{R"("P:Range")", 3.0f, ""},
        Case{R"({"template": "T", "object": "T:SphereCollider#1"})", 4.0f, ""},
        Case{R"("P")", 0.0f,
             "ambiguous: object \"P\" holds 2 components that fit; name one: P:SphereCollider#0, "
             "P:SphereCollider#1"},
        Case{R"("P:SphereCollider")", 0.0f, "ambiguous: object \"P\" holds 2"},
        Case{R"({"template": "T"})", 0.0f, "ambiguous: object \"T\" holds 2"},
        Case{
            R"("P:SphereCollider#2")", 0.0f,
            "object \"P\" has no SphereCollider#2 component (it has P:SphereCollider#0, P:SphereCollider#1)"},
        Case{R"("P:Reach")", 0.0f, "object \"P\" has no Reach component"},
        Case{R"("Nobody:SphereCollider#0")", 0.0f, "no scene object at \"Nobody\""}),
    [](const ::testing::TestParamInfo<Case>& param) { return "Case" + std::to_string(param.index); });

// Wiring names its component the same way.
TEST(ComponentReferenceWiringTest, AChannelResponseToOneOfTwoComponentsMustSayWhichOne) {
    const std::string assets = R"({"assets": [{"name": "Go", "type": "IntEvent"}]})";
    // Only the component selector varies, so the accepted and the refused scene differ in nothing
    // else.
    const auto scene = [](const char* component) {
        return std::string(
                   R"({"objects": [{"name": "Pair", "components": [{"type": "Hittable"}, {"type": "Hittable"}]},
            {"name": "W", "components": [{"type": "ChannelListener", "channel": "Go",
                "responses": [{"object": "Pair", "component": ")") +
               component + R"(", "operation": "Heal"}]}]}]})";
    };
    {
        // The inner scope ends this world before the second is built, so the two loads share no
        // objects or assets.
        test::TestWorld world;
        engine::ContentLoader loader(world.world());
        EXPECT_TRUE(loader.LoadDocuments(
            {{"a.json", Kind::Assets, assets}, {"scene.json", Kind::Scene, scene("Hittable#1")}}))
            << loader.ErrorReport();
    }
    test::TestWorld world;
    engine::ContentLoader loader(world.world());
    ASSERT_FALSE(loader.LoadDocuments(
        {{"a.json", Kind::Assets, assets}, {"scene.json", Kind::Scene, scene("Hittable")}}));
    // Wiring gives the object and the component under separate keys, so the error points at the
    // component key and not at the response as a whole.
    EXPECT_EQ(loader.errors()[0].path, "/objects/1/components/0/responses/0/component");
    EXPECT_EQ(loader.errors()[0].reason.rfind("ambiguous: object \"Pair\" holds 2", 0), 0u)
        << loader.ErrorReport();
}

// The pickup range must be a trigger: a solid sphere is the body, which a magnet would grow.
TEST(ComponentReferencePickupTest, APickupColliderThatIsNotATriggerIsRefused) {
    // The trigger case shows that the rest of the scene is valid, so the refusal can only come
    // from the flag.
    for (const bool trigger : {true, false}) {
        test::TestWorld world;
        engine::ContentLoader loader(world.world());
        // P holds a single sphere, so the bare name is unambiguous and the load gets as far as the
        // trigger check.
        const std::string scene = std::string(R"({"objects": [{"name": "P", "components": [
            {"type": "SphereCollider", "radius": 3, "isTrigger": )") +
                                  (trigger ? "true" : "false") + R"(},
            {"type": "PlayerController", "pickupCollider": "P"}]}]})";
        const bool loaded = loader.LoadDocuments({{"scene.json", Kind::Scene, scene}});
        if (trigger) {
            EXPECT_TRUE(loaded) << loader.ErrorReport();
            continue;
        }
        ASSERT_FALSE(loaded);
        // The whole report is compared, so an additional error would fail this as well: file, path
        // and reason, ended by a newline.
        EXPECT_EQ(loader.ErrorReport(),
                  "scene.json: /objects/0/components/1/pickupCollider: must be a trigger volume "
                  "(isTrigger: true); this sphere is solid\n");
    }
}

// A component name is used in selectors such as P:Range, where ':' separates it from the object
// and '#' introduces an index. Either mark inside a name would make the selector unreadable, and a
// repeated name would make it ambiguous.
TEST(ComponentNameTest, NamesAreUniqueOnTheirObjectAndCannotHoldTheSelectorsMarks) {
    struct NameCase {
        const char* components;
        const char* path;
        const char* reason;
    };
    // The first case uses a sphere and a box, so uniqueness holds across types, and the fault is
    // put on the second of the two. The last case gives a number and gets the same message as a
    // malformed name.
    for (const NameCase& c :
         {NameCase{R"({"type": "SphereCollider", "name": "A"}, {"type": "BoxCollider", "name": "A"})",
                   "/objects/0/components/1/name", "another component of \"P\" has this name"},
          NameCase{R"({"type": "SphereCollider", "name": "A:B"})", "/objects/0/components/0/name",
                   "expected a non-empty name without ':' or '#'"},
          NameCase{R"({"type": "SphereCollider", "name": 3})", "/objects/0/components/0/name",
                   "expected a non-empty"}}) {
        test::TestWorld world;
        engine::ContentLoader loader(world.world());
        const std::string scene =
            std::string(R"({"objects": [{"name": "P", "components": [)") + c.components + "]}]}";
        ASSERT_FALSE(loader.LoadDocuments({{"scene.json", Kind::Scene, scene}})) << c.components;
        // Only the first error is compared; any later ones are left unchecked.
        EXPECT_EQ(loader.errors()[0].path, c.path);
        EXPECT_EQ(loader.errors()[0].reason.rfind(c.reason, 0), 0u) << loader.errors()[0].reason;
    }
}

} // namespace
