// --set picks its component the way references do: by type, by "Type#index" or by name, and
// refuses a choice between two.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/physics/SphereCollider.h"

#include "tests/support/TestWorld.h"

namespace {

// The two spheres differ in radius, so a test can tell which one changed. Indices count within a
// type: SphereCollider#0 is the unnamed sphere, and SphereCollider#1 is the same component as
// Range. The single box can be named by type alone.
constexpr const char* kScene = R"({"objects": [{"name": "P", "components": [
    {"type": "SphereCollider", "radius": 0.5},
    {"type": "SphereCollider", "name": "Range", "radius": 3, "isTrigger": true},
    {"type": "BoxCollider"}]}]})";

TEST(ContentOverrideTest, ChoosesTheComponentItNamesAndRefusesAGuess) {
    struct Case {
        const char* set;
        std::vector<float> radii; // both spheres after the override; empty when refused
        const char* error;
    };
    // Each accepted case lists both radii, so a change to the wrong sphere shows as well. The box
    // case expects 0.5 and 3, as loaded.
    for (const Case& c :
         {Case{"P:SphereCollider#1.radius=7", {0.5f, 7.0f}, ""},
          Case{"P:SphereCollider#0.radius=2", {2.0f, 3.0f}, ""}, Case{"P:Range.radius=6", {0.5f, 6.0f}, ""},
          Case{"P:BoxCollider.isTrigger=true", {0.5f, 3.0f}, ""},
          Case{"P:SphereCollider.radius=7",
               {},
               "--set: P: ambiguous: the object holds 2 SphereCollider components; name one as "
               "SphereCollider#index\n"},
          Case{"P:SphereCollider#2.radius=7", {}, "--set: P: no SphereCollider#2 on a scene object"}}) {
        std::string error;
        // Parsing must succeed even for the cases refused later: which component is meant can only
        // be settled against the scene, when the documents load.
        auto change = engine::ContentLoader::ParseOverride(c.set, error);
        ASSERT_TRUE(change) << error;
        test::TestWorld world;
        engine::ContentLoader loader(world.world());
        loader.AddOverride(*change);
        const bool loaded =
            loader.LoadDocuments({{"scene.json", engine::ContentLoader::DocumentKind::Scene, kScene}});
        if (c.radii.empty()) {
            EXPECT_FALSE(loaded) << c.set;
            // Searching backwards from position 0 makes this a test of the prefix, so the report
            // may go on after the expected text.
            EXPECT_EQ(loader.ErrorReport().rfind(c.error, 0), 0u) << loader.ErrorReport();
            continue;
        }
        ASSERT_TRUE(loaded) << c.set << ": " << loader.ErrorReport();
        const auto spheres = world->Find("P")->GetComponents<engine::SphereCollider>();
        ASSERT_EQ(spheres.size(), 2u);
        // Exact comparison works because the radii used here are small whole numbers or 0.5, which
        // a float holds exactly.
        EXPECT_EQ(spheres[0]->radius(), c.radii[0]) << c.set;
        EXPECT_EQ(spheres[1]->radius(), c.radii[1]) << c.set;
    }
}

// A value nested deeper than content may be is refused as it is read, before anything copies it.
TEST(ContentOverrideTest, AValueNestedTooDeepIsRefused) {
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    std::string error;
    EXPECT_FALSE(engine::ContentLoader::ParseOverride("Aim Stick:Joystick.radius=" + deep, error));
    EXPECT_EQ(error, "the value of Aim Stick:Joystick.radius is nested more than 512 levels deep");
    // Within quotes the same brackets are plain characters and add no nesting. Only the parsing is
    // checked here, not whether a radius would take such a value.
    EXPECT_TRUE(engine::ContentLoader::ParseOverride("P:SphereCollider#0.radius=\"" + deep + "\"", error))
        << "inside a string it is text";
}

} // namespace
