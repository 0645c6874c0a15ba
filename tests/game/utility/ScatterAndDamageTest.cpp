// Content glue of the utility set: props scattered from a seed of their own, and calls on damage.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/registry/TypeRegistry.h"
#include "game/core/Hittable.h"
#include "game/utility/DamageCallbacks.h"
#include "game/utility/PoissonDiscScatter.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;

// Runs one scatter in a fresh world and returns the local positions of the decor object's
// children. The object is staged so that its fields are set before Activate starts the scatter; no
// frame is stepped.
std::vector<Vec3> ScatterOnce(std::uint32_t seed, float clearRadius) {
    test::TestWorld tw;
    engine::SceneObject* tuft = tw->CreateTemplate("Tuft");
    engine::SceneObject* decor = tw->CreateStaged("Decor");
    // The parent stands away from the origin, so a layout that mixed up world and local positions
    // would miss the limits checked by the caller.
    decor->transform().setPosition(Vec3(100.0f, 0.0f, 0.0f));
    auto* scatter = decor->AddComponent<game::PoissonDiscScatter>();
    scatter->prop = tuft;
    scatter->regionSize = engine::Vec2(12.0f, 8.0f);
    scatter->radius = 1.5f;
    scatter->seed = seed;
    scatter->clearRadius = clearRadius;
    // Notes the first value after seed 42, then rewinds. If the activation drew from this shared
    // source, the next value would differ.
    engine::Random::Seed(42);
    const float before = engine::Random::Value();
    engine::Random::Seed(42);
    tw->Activate(*decor);
    EXPECT_EQ(engine::Random::Value(), before) << "the game's own draws are left alone";
    std::vector<Vec3> placed;
    for (const engine::Transform* child : decor->transform().children()) {
        placed.push_back(child->localPosition());
    }
    EXPECT_EQ(static_cast<int>(placed.size()), scatter->placedCount());
    return placed;
}

TEST(PoissonDiscScatter, ASeedGivesOneLayoutInsideTheRegionAndClearOfTheMiddle) {
    const auto first = ScatterOnce(7, 0.0f);
    const auto again = ScatterOnce(7, 0.0f);
    const auto other = ScatterOnce(8, 0.0f);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // The 12 x 8 region is centred on the parent with its second axis along z, hence the limits of
    // 6 and 4. The minimum count keeps the loops from passing on an empty layout.
    ASSERT_GT(first.size(), 10u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_LE(std::abs(first[i].x), 6.0f);
        EXPECT_LE(std::abs(first[i].z), 4.0f);
        EXPECT_EQ(first[i].y, 0.0f);
        for (std::size_t j = i + 1; j < first.size(); ++j) {
            EXPECT_GE(glm::distance(first[i], first[j]), 1.5f - 1e-4f);
        }
    }
    for (const Vec3& p : ScatterOnce(7, 3.0f)) {
        EXPECT_GE(glm::length(p), 3.0f);
    }
}

TEST(PoissonDiscScatter, BadSettingsAreRefusedAtLoad) {
    struct Case {
        const char* fields;
        const char* path;
    };
    // Each row breaks one setting, and the path names the field to blame. In the third row the
    // radius is positive, but the region spans 100,000 radii by 1,000 and regionSize takes the
    // error.
    const Case cases[] = {
        {R"("radius": 1)", "/objects/0/components/0/prop"},
        {R"("prop": {"template": "Tuft"}, "radius": 0)", "/objects/0/components/0/radius"},
        {R"("prop": {"template": "Tuft"}, "radius": 0.01, "regionSize": [1000, 10])",
         "/objects/0/components/0/regionSize"},
        {R"("prop": {"template": "Tuft"}, "numSamplesBeforeRejection": 0)",
         "/objects/0/components/0/numSamplesBeforeRejection"},
    };
    for (const Case& c : cases) {
        test::TestWorld tw;
        engine::ContentLoader loader(tw.world());
        using Kind = engine::ContentLoader::DocumentKind;
        const std::string scene =
            std::string(R"({"objects": [{"name": "Decor", "components": [{"type": "PoissonDiscScatter", )") +
            c.fields + "}]}]}";
        // The template is loaded alongside, so the reference to Tuft resolves and the one error
        // left is the row's own.
        EXPECT_FALSE(loader.LoadDocuments({{"templates/Tuft.json", Kind::Template, R"({"name": "Tuft"})"},
                                           {"scene.json", Kind::Scene, scene}}));
        ASSERT_EQ(loader.errors().size(), 1u) << loader.ErrorReport();
        EXPECT_EQ(loader.errors()[0].path, c.path) << c.fields;
    }
}

class Shakes : public engine::Component {
public:
    int count = 0;
    void Shake() { ++count; }
    static void Describe(engine::TypeBuilder& t) { t.Operation("Shake", &Shakes::Shake); }
};

TEST(DamageCallbacks, CallsOnceForEachFrameTheHealthDrops) {
    test::TestWorld tw;
    engine::SceneObject* player = tw->CreateObject("Player");
    auto* health = player->AddComponent<game::Hittable>();
    health->maxHealth = 100;
    health->currentHealth = 100;
    auto* shakes = tw->CreateObject("Camera")->AddComponent<Shakes>();
    auto* watcher = player->AddComponent<game::DamageCallbacks>();
    watcher->hittable = health;
    // The binding is filled in by hand: the target, the operation name, and the description found
    // by that name once the type is registered.
    engine::OperationBinding call;
    call.target = shakes;
    call.operation = "Shake";
    call.info = engine::TypeRegistry::Instance().Register<Shakes>("DamageTestShakes").FindOperation("Shake");
    watcher->onDamaged = {call};
    // A frame at full health passes first; the count of 1 below also shows that this frame calls
    // nothing.
    tw.Step();

    health->currentHealth = 90;
    // Health stays at 90 for three frames but counts once, so the drop is judged against the
    // previous frame and not against maxHealth.
    tw.Step(3);
    EXPECT_EQ(shakes->count, 1);
    health->currentHealth = 95; // a heal calls nothing
    tw.Step();
    health->currentHealth = 60;
    tw.Step();
    EXPECT_EQ(shakes->count, 2);
}

} // namespace
