// The bot's and the replays' answer to a power choice takes a real card of the offer.
#include "app/PowerChoiceAnswer.h"

#include <vector>

#include "game/ui/hud/PowerLoader.h"

#include "tests/game/powers/PowerChoiceFixture.h"

namespace game::testing {
namespace {

class PowerChoiceAnswerTest : public PowerChoiceFixture {};

TEST_F(PowerChoiceAnswerTest, TakesTheCardItNamesClampedToTheOffer) {
    struct Case {
        int card;
        const char* taken;
    };
    for (const Case c : {Case{1, "B"}, Case{0, "A"}, Case{7, "C"}, Case{-2, "A"}}) {
        SCOPED_TRACE(c.card);
        player->activePowers.clear();
        controller->powers = {Power("A"), Power("B"), Power("C")};
        Offer();
        ASSERT_EQ(app::PowerChoiceAnswer::OpenCards().size(), 3u);
        std::vector<int> heard;
        app::PowerChoiceAnswer::OnChosen().Add(this, [&heard](int card) { heard.push_back(card); });
        app::PowerChoiceAnswer::Choose(c.card);
        app::PowerChoiceAnswer::OnChosen().Remove(this);
        EXPECT_EQ(heard, std::vector<int>{c.card});
        ASSERT_EQ(player->activePowers.size(), 1u);
        EXPECT_EQ(player->activePowers[0]->powerName, c.taken);
        EXPECT_TRUE(app::PowerChoiceAnswer::OpenCards().empty()) << "the offer is over";
        Step();
    }
}

TEST_F(PowerChoiceAnswerTest, WithNoCardOnOfferTheChoiceJustCloses) {
    int closed = 0;
    PlayerLevelSystem::OnEndChoosePower.Add(&closed, [&closed] { ++closed; });
    app::PowerChoiceAnswer::Choose(0);
    PlayerLevelSystem::OnEndChoosePower.Remove(&closed);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(player->activePowers.empty());
}

} // namespace
} // namespace game::testing
