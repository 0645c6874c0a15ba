/*
 * Checks that the shared power documents from PowerFixture.h load as they stand, then breaks them
 * one field at a time and checks that the loader refuses them. Each case names a power by its
 * position, a field and a new value; the test edits a parsed copy of the asset text, turns it back
 * into text and loads it with the untouched templates. The report must then mention the file, the
 * path and the reason.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"

#include "tests/game/powers/PowerFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace game::testing {
namespace {

// One damaged field and the fragments its error report must contain. The asset number is an index
// into the array of kPowerAssets, so reordering the powers there shifts these cases and their
// expected paths.
struct BadPowerCase {
    const char* name;
    int asset; // 0 laser eyes, 1 frost step, 2 floating fists, 3 electric bolt, 4 flame wave
    const char* field;
    nlohmann::json value; // null: the field is left out
    const char* path;
    const char* reason;
};

class PowerContentTest : public ::testing::TestWithParam<BadPowerCase> {};

TEST(PowerContent, TheAuthoredPowersLoad) {
    test::LogCapture log;
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    EXPECT_TRUE(loader.LoadDocuments(PowerDocuments())) << loader.ErrorReport();
}

TEST_P(PowerContentTest, IsRefusedWithFilePathAndReason) {
    const BadPowerCase& c = GetParam();
    // The text is parsed anew for each case, so one case's damage cannot reach another.
    nlohmann::json assets = nlohmann::json::parse(kPowerAssets);
    // This is a reference into the parsed document, so the edit below is part of what dump()
    // writes out.
    nlohmann::json& power = assets["assets"][c.asset];
    if (c.value.is_null()) {
        power.erase(c.field);
    } else {
        // Also adds a field the asset does not have: the bolt is authored without cooldown and
        // bounceRange, and its cases put them in with a negative value.
        power[c.field] = c.value;
    }
    // Declared first, so it is destroyed last and stays in place while the loader and the world
    // are torn down.
    test::LogCapture log;
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    EXPECT_FALSE(loader.LoadDocuments(PowerDocuments(assets.dump())));
    const std::string report = loader.ErrorReport();
    // The three fragments are searched for in the whole report, so additional errors in it do not
    // fail a case.
    EXPECT_NE(report.find("assets/powers.json"), std::string::npos) << report;
    EXPECT_NE(report.find(c.path), std::string::npos) << report;
    EXPECT_NE(report.find(c.reason), std::string::npos) << report;
}

// Braced lists become JSON arrays, but a list of pairs that start with a string becomes an object,
// so {{"template", "Nowhere"}} is a template reference. The assets leave improvementsCount out,
// and the 4 in the messages is its default. The cases with a negative table entry therefore keep
// four entries, so that the length is right and just the range is wrong; elements count from 0,
// which makes -1.0 in {1.5, 1.0, -1.0, 0.5} element 2.
INSTANTIATE_TEST_SUITE_P(
    Faults, PowerContentTest,
    ::testing::Values(
        BadPowerCase{"ShortCooldownTable",
                     0,
                     "cooldownByImprovement",
                     {1.5, 1.0},
                     "/assets/0/cooldownByImprovement",
                     "holds 2 entries but improvementsCount is 4"},
        BadPowerCase{"NegativeCooldownEntry",
                     0,
                     "cooldownByImprovement",
                     {1.5, 1.0, -1.0, 0.5},
                     "/assets/0/cooldownByImprovement",
                     "element 2 (-1) is out of range [Limit: >= 0]"},
        BadPowerCase{"MissingBeam", 0, "lineTemplate", nullptr, "/assets/0/lineTemplate", "must be assigned"},
        BadPowerCase{"MissingLethalBeam", 0, "lethalLineTemplate", nullptr, "/assets/0/lethalLineTemplate",
                     "must be assigned"},
        BadPowerCase{"RangeBelowTheNearestPoint", 0, "range", 0.2, "/assets/0/range", "[Limit: >= 0.5]"},
        BadPowerCase{"NegativeFreeze", 1, "freezeDuration", -1.0, "/assets/1/freezeDuration",
                     "[Limit: >= 0]"},
        BadPowerCase{"NegativeFreezeRange", 1, "freezeRange", -2.0, "/assets/1/freezeRange", "[Limit: >= 0]"},
        BadPowerCase{"MissingTrail", 1, "frostStepFX", nullptr, "/assets/1/frostStepFX", "must be assigned"},
        BadPowerCase{"NegativeFistCount", 2, "fistsCount", -1, "/assets/2/fistsCount", "[Limit: >= 0]"},
        BadPowerCase{"NegativeExtraFists", 2, "additionalFists", -2, "/assets/2/additionalFists",
                     "[Limit: >= 0]"},
        BadPowerCase{"MissingFist", 2, "fistTemplate", nullptr, "/assets/2/fistTemplate", "must be assigned"},
        BadPowerCase{"UnknownEvolutionFist",
                     2,
                     "evolutionFistsTemplate",
                     {{"template", "Nowhere"}},
                     "/assets/2/evolutionFistsTemplate",
                     "no template named \"Nowhere\""},
        BadPowerCase{"NegativeBoltCooldown", 3, "cooldown", -1.0, "/assets/3/cooldown", "[Limit: >= 0]"},
        BadPowerCase{"NegativeBounceRange", 3, "bounceRange", -5.0, "/assets/3/bounceRange", "[Limit: >= 0]"},
        BadPowerCase{"MissingChainEffect", 3, "thunderShockFX", nullptr, "/assets/3/thunderShockFX",
                     "must be assigned"},
        BadPowerCase{"ShortRangeTable",
                     4,
                     "rangeByImprovement",
                     {3.5, 4},
                     "/assets/4/rangeByImprovement",
                     "holds 2 entries but improvementsCount is 4"},
        BadPowerCase{"NegativeWaveCooldown",
                     4,
                     "cooldownByImprovement",
                     {1.9, -1.8, 1.7, 1.6},
                     "/assets/4/cooldownByImprovement",
                     "element 1 (-1.8) is out of range"},
        BadPowerCase{"BurnTicksWithoutPause", 4, "tickDelay", 0.0, "/assets/4/tickDelay", "[Limit: >= 0.01]"},
        BadPowerCase{"MissingCardText", 4, "improvementDescription", "", "/assets/4/improvementDescription",
                     "missing"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace game::testing
