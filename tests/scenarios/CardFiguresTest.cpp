// The numbers on the shipped power cards are true: for every power of the catalogue, what a card
// says the pick will bring is what the player has after picking it, from the first pick to the
// evolution, and every pick changes at least one of them.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/AssetRegistry.h"
#include "game/player/PlayerController.h"
#include "game/powers/Power.h"
#include "game/powers/PowerCatalogue.h"
#include "game/powers/PowersDB.h"

#include "app/GameSession.h"
#include "tests/support/LogCapture.h"

namespace {

std::string Show(const std::vector<game::CardFigure>& figures) {
    std::string text;
    for (const game::CardFigure& f : figures) {
        text += f.label + " " + std::to_string(f.value) + " " + f.unit + "; ";
    }
    return text;
}

TEST(CardFigures, EveryPickBringsWhatItsCardSays) {
    test::LogCapture quiet;
    app::SimulationOptions options;
    options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
    options.choose = "none";
    options.level = 1;
    std::ostringstream err;
    auto session = app::GameSession::Load(options, err);
    ASSERT_NE(session, nullptr) << err.str();
    session->Step(1.0f / 60.0f);
    session->Step(1.0f / 60.0f); // the start of gameplay resets the player
    game::PlayerController* player = game::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    const auto catalogues = session->world().assets().FindAll<game::PowersDB>();
    ASSERT_FALSE(catalogues.empty());
    ASSERT_GE(catalogues.front()->powers.size(), 6u);
    for (const auto& entry : catalogues.front()->powers) {
        const game::Power& offered = *entry;
        SCOPED_TRACE(offered.powerName);
        std::vector<game::CardFigure> promised = offered.FiguresAfterUpgrade();
        EXPECT_FALSE(promised.empty()) << "a card with no numbers";
        player->AddPower(offered.Clone());
        const game::Power* owned = game::PowerCatalogue::Owned(player, offered.powerName);
        ASSERT_NE(owned, nullptr);
        for (int pick = 1; pick <= 12; ++pick) {
            SCOPED_TRACE(pick);
            EXPECT_EQ(Show(owned->Figures()), Show(promised));
            if (owned->currentPowerState == game::PowerState::Evolution) {
                break;
            }
            promised = owned->FiguresAfterUpgrade();
            EXPECT_NE(Show(promised), Show(owned->Figures())) << "a pick that changes no number";
            player->AddPower(offered.Clone()); // chosen again: the player's copy is upgraded
        }
        EXPECT_EQ(owned->currentPowerState, game::PowerState::Evolution);
    }
}

} // namespace
