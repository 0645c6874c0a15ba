/*
 * Loads particle presets through the content loader and checks how they fill in a ParticleEffect.
 * On loading, a preset supplies only the fields that the scene or template left unset, while
 * ApplyPreset on a live effect replaces them all. The expected values are built from the loaded
 * preset assets themselves, so the looks can be retuned without changing these tests.
 */
#include "engine/effects/ParticlePreset.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/ParticleSettings.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::ParticleEffect;
using engine::ParticleSettings;
using Kind = engine::ContentLoader::DocumentKind;

// Compares exactly, since the values are meant to be copied and not computed. A float still unset
// is NaN, which equals nothing, so a gap that was never filled fails here. A new setting has to be
// added by hand to be checked.
void ExpectSettings(const ParticleEffect& fx, const ParticleSettings& s) {
    EXPECT_EQ(fx.shape, s.shape);
    EXPECT_EQ(fx.shapeRadius, s.shapeRadius);
    EXPECT_EQ(fx.rateOverTime, s.rateOverTime);
    EXPECT_EQ(fx.burstCount, s.burstCount);
    EXPECT_EQ(fx.duration, s.duration);
    EXPECT_EQ(fx.startLifetime, s.startLifetime);
    EXPECT_EQ(fx.startSpeed, s.startSpeed);
    EXPECT_EQ(fx.startVelocity, s.startVelocity);
    EXPECT_EQ(fx.randomness, s.randomness);
    EXPECT_EQ(fx.startSize, s.startSize);
    EXPECT_EQ(fx.endSize, s.endSize);
    EXPECT_EQ(fx.startColor, s.startColor);
    EXPECT_EQ(fx.endColor, s.endColor);
    EXPECT_EQ(fx.gravity, s.gravity);
    EXPECT_EQ(fx.drag, s.drag);
    EXPECT_EQ(fx.orbitalSpeed, s.orbitalSpeed);
    EXPECT_EQ(fx.maxParticles, s.maxParticles);
}

// The looks the game ships, as content loads them.
engine::ContentLoader::Document ShippedPresets() {
    // A file that cannot be opened raises no error here; the document then simply has an empty
    // text.
    std::ifstream in(std::string(SLINGDASH_SOURCE_DIR) + "/content/assets/particles.json");
    std::stringstream text;
    text << in.rdbuf();
    return {"assets/particles.json", Kind::Assets, text.str()};
}

ParticleSettings Preset(test::TestWorld& world, const char* name) {
    const auto* found = world->assets().Find<engine::ParticlePreset>(name);
    // Returns a copy of just the settings part, so a test can put its overrides on top without
    // touching the asset. An unknown name gives the default settings.
    return found != nullptr ? static_cast<const ParticleSettings&>(*found) : ParticleSettings{};
}

// Overrides sit on both sides of "preset" in the key order, so neither reading order can lose one.
constexpr const char* kScene = R"({"objects": [
    {"name": "Hit", "components": [{"type": "ParticleEffect", "preset": "hit", "burstCount": 3,
                                    "startSpeed": 2.5, "startColor": [0, 1, 0]}]},
    {"name": "Bare", "components": [{"type": "ParticleEffect"}]},
    {"name": "Typo", "components": [{"type": "ParticleEffect", "preset": "sparkle", "drag": 4}]}
]})";

// Sets a single field, so nearly everything a copy ends up with has to come from the preset.
constexpr const char* kTemplate = R"({"name": "Burst", "components": [
    {"type": "ParticleEffect", "preset": "levelUp", "shapeRadius": 3}]})";

TEST(ParticlePresetTest, UnsetFieldsTakeThePresetAndAuthoredOnesAreKept) {
    test::TestWorld world;
    test::LogCapture log;
    engine::ContentLoader loader(world.world());
    ASSERT_TRUE(loader.LoadDocuments({ShippedPresets(),
                                      {"templates/burst.json", Kind::Template, kTemplate},
                                      {"scene.json", Kind::Scene, kScene}}))
        << loader.ErrorReport();

    struct Case {
        const char* object;
        ParticleSettings expected;
    };
    // The expected result is the preset with the three authored fields laid over it. The scene
    // gives the colour as three numbers, and its alpha becomes 1.
    ParticleSettings hit = Preset(world, "hit");
    hit.burstCount = 3;
    hit.startSpeed = 2.5f;
    hit.startColor = {0.0f, 1.0f, 0.0f, 1.0f};
    // An unknown preset leaves the defaults in the gaps, but the authored drag still counts.
    ParticleSettings typo;
    typo.drag = 4.0f;
    const Case cases[] = {{"Hit", hit}, {"Bare", ParticleSettings{}}, {"Typo", typo}};
    for (const Case& c : cases) {
        // Names the object in failures raised inside ExpectSettings, whose own lines look the same
        // for each case.
        SCOPED_TRACE(c.object);
        engine::SceneObject* object = world->Find(c.object);
        ASSERT_NE(object, nullptr);
        ExpectSettings(*object->GetComponent<ParticleEffect>(), c.expected);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown preset \"sparkle\""));
    // Exactly one: Bare names no preset at all, and that must not be reported as an unknown one.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "unknown preset"), 1u);

    // A copy of a template resolves on its own creation; the template keeps its gaps for the next.
    const engine::SceneObject* burstTemplate = world->FindTemplate("Burst");
    ASSERT_NE(burstTemplate, nullptr);
    engine::SceneObject* copy = world->Instantiate(*burstTemplate);
    ParticleSettings levelUp = Preset(world, "levelUp");
    levelUp.shapeRadius = 3.0f;
    ExpectSettings(*copy->GetComponent<ParticleEffect>(), levelUp);
    // NaN marks a rate that was not authored. If making the copy had filled it in, later copies
    // would take it for an authored value.
    EXPECT_TRUE(std::isnan(burstTemplate->GetComponent<ParticleEffect>()->rateOverTime));
}

TEST(ParticlePresetTest, ApplyPresetOverwritesEveryPresetFieldAndRefusesUnknownNames) {
    test::TestWorld world;
    test::LogCapture log;
    engine::ContentLoader loader(world.world());
    ASSERT_TRUE(loader.LoadDocuments({ShippedPresets(), {"scene.json", Kind::Scene, kScene}}))
        << loader.ErrorReport();
    auto* fx = world->Find("Hit")->GetComponent<ParticleEffect>();

    // Unlike on loading, the fields authored in the scene are not spared, since the call asks for
    // the whole look.
    EXPECT_TRUE(fx->ApplyPreset("freeze"));
    EXPECT_EQ(fx->preset, "freeze");
    ExpectSettings(*fx, Preset(world, "freeze")); // the authored burst, speed and colour included

    // A refused name must change nothing: the effect keeps both the name and the values of the
    // last preset that worked.
    EXPECT_FALSE(fx->ApplyPreset("sparkle"));
    EXPECT_EQ(fx->preset, "freeze");
    ExpectSettings(*fx, Preset(world, "freeze"));

    // The game's looks are content: each shipped one is an asset an effect can name.
    for (const char* name : {"dash", "hit", "death", "levelUp", "freeze", "spawn", "pickup"}) {
        EXPECT_TRUE(fx->ApplyPreset(name)) << name;
        EXPECT_EQ(fx->preset, name);
    }
}

} // namespace
