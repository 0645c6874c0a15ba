#include "game/ui/art/CardArt.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/AssetRegistry.h"
#include "engine/render/SpriteLibrary.h"
#include "game/powers/Power.h"
#include "game/ui/hud/PowerLoader.h"
#include "game/ui/shell/TutorialType.h"

#include "tests/support/DetailTrace.h"
#include "tests/support/EventLog.h"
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
    auto& library = tw->GetService<engine::SpriteLibrary>();
    std::set<std::string> named;
    for (const game::Power* power : tw->assets().FindAll<game::Power>()) {
        named.insert(power->powerIcon);
        named.insert(power->powerEvolutionIcon);
    }
    const auto* card = tw->FindTemplate("Power Card")->GetComponent<game::PowerLoader>();
    ASSERT_NE(card, nullptr);
    for (const std::string& sprite :
         {card->additionalDashBG, card->newPowerBG, card->powerImprovementBG, card->powerEvolutioBG,
          std::string("diamond-improvement"), std::string("diamond-dash")}) {
        named.insert(sprite);
    }
    ASSERT_EQ(named.size(), 18u) << "six powers with two icons, four backgrounds, two diamonds";
    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        const engine::PixelImage* picture = library.Find(name);
        ASSERT_NE(picture, nullptr);
        EXPECT_LT(picture->At(0, 0).a, 0.05f) << "a clear corner";
        EXPECT_GT(picture->At(picture->width / 2, picture->height / 2).a, 0.95f) << "a solid middle";
    }
}

// The tutorial's pictures are drawn for it (a hand on the screen), not the interface's plain shapes.
TEST(CardArtTest, TheTutorialShowsADrawnHand) {
    test::LogCapture quiet;
    test::TestWorld tw;
    engine::ContentLoader loader(tw.world());
    ASSERT_TRUE(loader.LoadFolder(std::string(SLINGDASH_SOURCE_DIR) + "/content")) << loader.ErrorReport();
    auto& library = tw->GetService<engine::SpriteLibrary>();
    const auto hints = tw->assets().FindAll<game::TutorialType>();
    ASSERT_FALSE(hints.empty());
    for (const game::TutorialType* hint : hints) {
        for (const std::string& sprite : hint->sprites) {
            SCOPED_TRACE(sprite);
            EXPECT_TRUE(sprite.starts_with("hand-")) << "a plain shape for a finger";
            const engine::PixelImage* picture = library.Find(sprite);
            ASSERT_NE(picture, nullptr);
            EXPECT_LT(picture->At(0, 0).a, 0.05f) << "a clear corner";
        }
    }
}

// Loading leaves the art unpainted; the first look-up paints a picture, and a second world gets
// the same pixels without painting it again.
TEST(CardArtTest, ArtIsPaintedWhenFirstLookedUpAndOnceInTheProcess) {
    test::LogCapture quiet;
    test::EventLog events;
    test::DetailTrace detail;
    std::vector<engine::PixelImage> seen;
    for (int world = 0; world < 2; ++world) {
        SCOPED_TRACE(world);
        test::TestWorld tw;
        engine::ContentLoader loader(tw.world());
        ASSERT_TRUE(loader.LoadFolder(std::string(SLINGDASH_SOURCE_DIR) + "/content"))
            << loader.ErrorReport();
        auto& library = tw->GetService<engine::SpriteLibrary>();
        EXPECT_TRUE(library.sprites().empty()) << "nothing is painted before it is drawn";
        EXPECT_TRUE(library.Has("card-evolution"));
        events.events.clear();
        const engine::PixelImage* picture = library.Find("card-evolution");
        ASSERT_NE(picture, nullptr);
        seen.push_back(*picture);
        EXPECT_EQ(library.sprites().size(), 1u) << "only the sprite asked for";
        if (world == 1) {
            EXPECT_FALSE(events.Has("cardArtPainted")) << "painted again for the second world";
        }
        // Painted once by the first world, or by an earlier test of this process.
        EXPECT_LE(events.Named("cardArtPainted").size(), 1u);
    }
    EXPECT_EQ(seen[0].rgba, seen[1].rgba);
}

} // namespace
