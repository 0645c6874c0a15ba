/*
 * Feeds the content loader small JSON documents for a power, a catalogue and a card template, and
 * checks that bad content is refused with the right file, path and reason. Helper functions build
 * the documents as strings, each with a way to override or leave out one field. Every bad case
 * differs from the sound one in a single place, so the first error reported can be tied to that
 * change.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"

#include "tests/support/TestWorld.h"

namespace {

using Kind = engine::ContentLoader::DocumentKind;

// A power with every card text, the fields after it replacing or adding to them.
std::string PowerAsset(const std::string& name, const std::string& type, const std::string& fields = "") {
    // Names are pasted in unescaped, so they must be plain text. The extra fields have to begin
    // with a comma; a key given again there relies on the parser keeping the later value.
    return R"({"name": ")" + name + R"(", "type": ")" + type + R"(", "powerName": ")" + name +
           R"(", "evolutionName": "Big )" + name +
           R"(", "baseDescription": "b", "improvementDescription": "i",
        "evolutionDescription": "e", "powerIcon": "icon", "powerEvolutionIcon": "icon2")" +
           fields + "}";
}

// Order matters to the callers: an asset's position in this list is the index in the expected
// error path, as in "/assets/1/powers/1" for the catalogue placed second.
std::string Assets(const std::vector<std::string>& assets) {
    std::string list;
    for (const std::string& asset : assets) {
        list += (list.empty() ? "" : ", ") + asset;
    }
    return R"({"assets": [)" + list + "]}";
}

// Lists "Dash", so it loads only beside a power asset of that name.
const std::string kCatalogue = R"({"name": "Catalogue", "type": "PowersDB", "powers": ["Dash"]})";

// The card template, with its fields after `drop` left out.
std::string Card(const std::string& drop = "") {
    std::string fields = R"("titleText": "Card/Title", "descriptionText": "Card/Title", "bgImage": "Card",
        "powerIcon": "Card", "diamondParent": "Card", "additionalDashBG": "a", "newPowerBG": "n",
        "powerImprovementBG": "i", "powerEvolutioBG": "e", "improvementDiamondTemplate": {"template": "Gem"},
        "dashDiamondTemplate": {"template": "Gem"})";
    // Cuts from the quoted field name through the comma and space before the next field, so the
    // remaining JSON still parses. The next field must stand on the same line, as it does for
    // "titleText" and "powerEvolutioBG". A name that is not found makes erase throw
    // std::out_of_range.
    if (!drop.empty()) {
        const auto at = fields.find("\"" + drop + "\"");
        const auto end = fields.find(", \"", at);
        fields.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    }
    // The PowerLoader comes third, after RectTransform and Image, which is why the expected paths
    // start with "/components/2". The child gives "Card/Title" a Text to point to.
    return R"({"name": "Card", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "PowerLoader", )" +
           fields + R"(}], "children": [{"name": "Title", "components": [{"type": "Text"}]}]})";
}

// A case without a reason is expected to load, and its file and path are not looked at. The name
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct Case {
    const char* name;
    std::string assets;
    std::string card;
    std::string file;
    std::string path;
    std::string reason;
};

class PowerCardContentTest : public ::testing::TestWithParam<Case> {};

TEST_P(PowerCardContentTest, BadPowerContentIsRefusedWithFileAndPath) {
    const Case& c = GetParam();
    test::TestWorld world;
    engine::ContentLoader loader(world.world());
    // All four documents are loaded together, since the card refers to the "Gem" template and the
    // catalogue to its powers.
    const bool loaded =
        loader.LoadDocuments({{"assets/powers.json", Kind::Assets, c.assets},
                              {"templates/gem.json", Kind::Template,
                               R"({"name": "Gem", "components": [{"type": "RectTransform"}]})"},
                              {"templates/card.json", Kind::Template, c.card},
                              {"scene.json", Kind::Scene, R"({"objects": []})"}});
    if (c.reason.empty()) {
        EXPECT_TRUE(loaded) << loader.ErrorReport();
        return;
    }
    ASSERT_FALSE(loaded);
    // Only the first error is checked, so a case may cause further ones without failing.
    const engine::ContentError& e = loader.errors().front();
    EXPECT_EQ(e.file, c.file);
    EXPECT_EQ(e.path, c.path);
    // The reason is matched as a part of the message, which leaves its remaining wording free to
    // change.
    EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.ToString();
}

// In the paths the power is asset 0 and the catalogue asset 1, so "/assets/1/powers/1" is the
// second entry of the catalogue: the unknown name in one case, the repeated one in the other. The
// lambda names each test after its case instead of a number.
INSTANTIATE_TEST_SUITE_P(
    Powers, PowerCardContentTest,
    ::testing::Values(
        Case{"Sound", Assets({PowerAsset("Dash", "AdditionalDash"), kCatalogue}), Card(), "", "", ""},
        Case{"UnknownPowerInTheCatalogue",
             Assets({PowerAsset("Dash", "AdditionalDash"),
                     R"({"name": "Catalogue", "type": "PowersDB", "powers": ["Dash", "Teleport"]})"}),
             Card(), "assets/powers.json", "/assets/1/powers/1", "no asset named \"Teleport\""},
        Case{"PowerListedTwice",
             Assets({PowerAsset("Dash", "AdditionalDash"),
                     R"({"name": "Catalogue", "type": "PowersDB", "powers": ["Dash", "Dash"]})"}),
             Card(), "assets/powers.json", "/assets/1/powers/1", "listed twice"},
        Case{"MissingCardText",
             Assets({PowerAsset("Dash", "AdditionalDash", R"(, "evolutionDescription": "")"), kCatalogue}),
             Card(), "assets/powers.json", "/assets/0/evolutionDescription", "missing"},
        Case{"NegativeImprovementCount",
             Assets({PowerAsset("Dash", "AdditionalDash", R"(, "improvementsCount": -1)"), kCatalogue}),
             Card(), "assets/powers.json", "/assets/0/improvementsCount", "[Limit: >= 0]"},
        Case{"CardWithoutItsTitle", Assets({PowerAsset("Dash", "AdditionalDash"), kCatalogue}),
             Card("titleText"), "templates/card.json", "/components/2/titleText", "missing"},
        Case{"CardWithoutABackground", Assets({PowerAsset("Dash", "AdditionalDash"), kCatalogue}),
             Card("powerEvolutioBG"), "templates/card.json", "/components/2/powerEvolutioBG", "missing"}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

} // namespace
