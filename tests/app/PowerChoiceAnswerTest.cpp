// The bot's and the replays' answer to a power choice takes a real card of the offer.
#include "app/PowerChoiceAnswer.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/TouchEvent.h"
#include "game/ui/hud/PowerLoader.h"

#include "app/AutoPilot.h"
#include "app/CardPolicy.h"
#include "tests/game/powers/PowerChoiceFixture.h"

namespace game::testing {
namespace {

// Puts offers of three powers in front of a player and checks which one the player ends up with.
// The answer comes either straight from `Choose` or from an AutoPilot's `Poll`, and both are
// judged by the player's active powers. Each round clears those powers, sets the controller's
// list, calls `Offer`, answers, and then steps the game before the next offer. Offers and events
// are reached through static calls, so a listener added in a test has to be taken off again.
class PowerChoiceAnswerTest : public PowerChoiceFixture {};

TEST_F(PowerChoiceAnswerTest, TakesTheCardItNamesClampedToTheOffer) {
    struct Case {
        int card;
        const char* taken;
    };
    // The offer holds indices 0 to 2, so 7 is pulled down to 2 and takes C, while -2 is pulled up
    // to 0 and takes A.
    for (const Case c : {Case{1, "B"}, Case{0, "A"}, Case{7, "C"}, Case{-2, "A"}}) {
        SCOPED_TRACE(c.card);
        player->activePowers.clear();
        controller->powers = {Power("A"), Power("B"), Power("C")};
        Offer();
        ASSERT_EQ(app::PowerChoiceAnswer::OpenCards().size(), 3u);
        std::vector<int> heard;
        // The listener writes to a vector local to this round, so it must be removed before the
        // round ends. `this` serves as the key for removing it.
        app::PowerChoiceAnswer::OnChosen().Add(this, [&heard](int card) { heard.push_back(card); });
        app::PowerChoiceAnswer::Choose(c.card);
        app::PowerChoiceAnswer::OnChosen().Remove(this);
        // Listeners hear the index that was asked for, not the clamped one: for 7 they get 7
        // although card C, index 2, is taken.
        EXPECT_EQ(heard, std::vector<int>{c.card});
        ASSERT_EQ(player->activePowers.size(), 1u);
        EXPECT_EQ(player->activePowers[0]->powerName, c.taken);
        EXPECT_TRUE(app::PowerChoiceAnswer::OpenCards().empty()) << "the offer is over";
        Step();
    }
}

// The bot answers an offer at its next poll with the card its policy wants (the perfect bot never
// takes one carelessly).
TEST_F(PowerChoiceAnswerTest, TheBotTakesTheCardItsPolicyWants) {
    struct Case {
        const char* policy;
        const char* taken;
    };
    // Z is not among the cards on offer, so a policy favouring it falls back to the first card, as
    // the default policy does here.
    for (const Case c :
         {Case{"default", "A"}, Case{"favour:C", "C"}, Case{"favour:B", "B"}, Case{"favour:Z", "A"}}) {
        SCOPED_TRACE(c.policy);
        player->activePowers.clear();
        controller->powers = {Power("A"), Power("B"), Power("C")};
        std::string error;
        std::optional<app::CardPolicy> policy = std::string(c.policy) == "default"
                                                    ? app::CardPolicy::Bot()
                                                    : app::CardPolicy::Parse(c.policy, 1, error);
        ASSERT_TRUE(policy) << error;
        app::AutoPilot bot(world(), app::AutoPilot::Mode::Idle, app::BotImprecision::Perfect(), 1, *policy);
        Offer();
        // The touches are thrown away unread, so the card must have been taken by the poll itself
        // and not by a tap fed back into the game.
        std::vector<engine::TouchEvent> ignored;
        bot.Poll(ignored);
        ASSERT_EQ(player->activePowers.size(), 1u);
        EXPECT_EQ(player->activePowers[0]->powerName, c.taken);
        Step();
    }
}

TEST_F(PowerChoiceAnswerTest, RandomCardsVaryWithTheSeed) {
    std::set<std::string> taken;
    // The seeds are fixed, so the result is the same on every run. Twelve draws have to bring up
    // all three cards, which a policy that ignored its seed could not do.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        player->activePowers.clear();
        controller->powers = {Power("A"), Power("B"), Power("C")};
        std::string error;
        app::AutoPilot bot(world(), app::AutoPilot::Mode::Idle, app::BotImprecision::Perfect(), seed,
                           *app::CardPolicy::Parse("random", seed, error));
        Offer();
        std::vector<engine::TouchEvent> ignored;
        bot.Poll(ignored);
        ASSERT_EQ(player->activePowers.size(), 1u);
        taken.insert(player->activePowers[0]->powerName);
        Step();
    }
    EXPECT_EQ(taken, (std::set<std::string>{"A", "B", "C"}));
}

// No offer is made first. The end of the choice must still be announced exactly once, and the
// player must gain nothing.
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
