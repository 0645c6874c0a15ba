/*
 * Loads the shipped content into a test world, gathers the sprite names used by the powers and the
 * card template, and looks each one up in the sprite library. Two sample pixels then stand for the
 * whole picture: a corner that must be nearly transparent and a centre that must be nearly opaque.
 */
#include "game/ui/art/CardArt.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "game/powers/Power.h"
#include "game/ui/hud/PowerLoader.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

// Every sprite the shipped content names for its cards is painted, and each picture has a clear
// outside and a solid middle, as art on a card must.
TEST(CardArtTest, EverySpriteTheCardsNameIsPaintedAndSolid) {
    test::LogCapture quiet;
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    ASSERT_TRUE(loader.LoadFolder(std::string(SLINGDASH_SOURCE_DIR) + "/content")) << loader.ErrorReport();
    const auto& library = tw->GetService<engine::SpriteLibrary>();
    // A set, so a name used twice is checked once and also lowers the total asserted below.
    std::set<std::string> named;
    for (const game::Power* power : tw->assets().FindAll<game::Power>()) {
        named.insert(power->powerIcon);
        named.insert(power->powerEvolutionIcon);
    }
    // The background names are read from the card template, so a renamed background is followed
    // here; the two diamond names are written out and must be kept in step by hand.
    const auto* card = tw->FindTemplate("Power Card")->GetComponent<game::PowerLoader>();
    ASSERT_NE(card, nullptr);
    for (const std::string& sprite :
         {card->additionalDashBG, card->newPowerBG, card->powerImprovementBG, card->powerEvolutioBG,
          std::string("diamond-improvement"), std::string("diamond-dash")}) {
        named.insert(sprite);
    }
    // 6 × 2 + 4 + 2 = 18. Adding a power, or letting two share an icon, changes this number, and
    // the assertion also keeps the loop from passing on too few names.
    ASSERT_EQ(named.size(), 18u) << "six powers with two icons, four backgrounds, two diamonds";
    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        const engine::PixelImage* picture = library.Find(name);
        // Asserted before the pixels are read, because a missing sprite comes back as null.
        ASSERT_NE(picture, nullptr);
        EXPECT_LT(picture->At(0, 0).a, 0.05f) << "a clear corner";
        EXPECT_GT(picture->At(picture->width / 2, picture->height / 2).a, 0.95f) << "a solid middle";
    }
}

} // namespace
