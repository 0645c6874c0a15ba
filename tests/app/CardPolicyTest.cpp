/*
 * Checks how a card policy, given as text, turns a row of open power cards into the index of one
 * card, or -1 for none. The fixture puts chosen powers on offer, collects the open cards, and
 * hands them to a policy parsed with a fixed seed. The tests cover fixed choices, names, the bot's
 * ranking and the random policy. Text with an empty name in it must be refused, both by the parser
 * and by a simulation that receives it as an option.
 */
#include "app/CardPolicy.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/powers/AdditionalDash.h"

#include "app/PowerChoiceAnswer.h"
#include "app/Simulation.h"
#include "tests/game/powers/PowerChoiceFixture.h"

namespace game::testing {
namespace {

// Cards for recording powers whose class is the test's own; the bot and the lists tell them apart
// by card name here, and by class for the one real power class in the offer.
class CardPolicyTest : public PowerChoiceFixture {
protected:
    // The list must be in place before the offer is made. The tests rely on the cards coming back
    // in the order of the list.
    std::vector<PowerLoader*> Show(const std::vector<engine::Ref<game::Power>>& list) {
        controller->powers = list;
        Offer();
        return app::PowerChoiceAnswer::OpenCards();
    }
    int Pick(const std::string& policy, const std::vector<PowerLoader*>& cards) {
        std::string error;
        auto parsed = app::CardPolicy::Parse(policy, 7, error);
        EXPECT_TRUE(parsed) << error;
        // A policy answers -1 or a card index, so -2 can't match an expected card when the parsing
        // failed.
        return parsed ? parsed->Pick(cards) : -2;
    }
};

TEST_F(CardPolicyTest, PoliciesPickTheirCard) {
    auto* dash = world().assets().Create<AdditionalDash>("More Dash");
    dash->powerName = "More Dash";
    dash->isAdditionalDash = true;
    const auto cards = Show({Power("Spark"), dash, Power("Blaze")});
    ASSERT_EQ(cards.size(), 3u);
    struct Case {
        std::string policy;
        int card;
    };
    // Names are tried in the order of the policy text, not of the cards: "More Dash, Blaze" gives
    // 1 and " Blaze ,More Dash" gives 2. Spaces around a name are ignored, a class name works like
    // a card name, and a name that is not on offer falls back to card 0.
    for (const Case& c : {Case{"first", 0}, Case{"none", -1}, Case{"Blaze", 2}, Case{"AdditionalDash", 1},
                          Case{"More Dash, Blaze", 1}, Case{" Blaze ,More Dash", 2}, Case{"Nothing", 0},
                          Case{"bot", 1}}) { // the bot ranks a known class above the test's own
        EXPECT_EQ(Pick(c.policy, cards), c.card) << c.policy;
    }
}

TEST_F(CardPolicyTest, TheBotTakesAnEvolutionFirst) {
    RecordingPower* spark = Power("Spark");
    RecordingPower* blaze = Power("Blaze");
    Own(*blaze, 5); // at Improvement 4 of 4: its card is the evolution
    const auto cards = Show({spark, blaze});
    ASSERT_EQ(cards.size(), 2u);
    // Makes sure that the offer really holds an evolution. It sits at index 1 so that a bot taking
    // the first card would fail.
    EXPECT_EQ(cards[1]->kind(), PowerCardKind::Evolution);
    EXPECT_EQ(Pick("bot", cards), 1);
}

TEST_F(CardPolicyTest, RandomPicksEveryCardInTimeAndTheSameForASeed) {
    const auto cards = Show({Power("A"), Power("B"), Power("C")});
    std::string error;
    auto first = app::CardPolicy::Parse("random", 3, error);
    auto again = app::CardPolicy::Parse("random", 3, error);
    ASSERT_TRUE(first && again);
    std::set<int> seen;
    // With an even draw, the chance that one of three cards is missing after 60 picks is about 3 *
    // (2/3)^60, less than one in a billion.
    for (int i = 0; i < 60; ++i) {
        const int card = first->Pick(cards);
        EXPECT_EQ(card, again->Pick(cards));
        seen.insert(card);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(CardPolicyParseTest, AnEmptyNameIsRefused) {
    // The empty name can be the whole text, both sides of a lone comma, the end or the middle; one
    // is enough to refuse the policy.
    for (const std::string bad : {"", ",", "Blaze,", "Blaze,,Spark"}) {
        std::string error;
        EXPECT_FALSE(app::CardPolicy::Parse(bad, 1, error)) << bad;
        EXPECT_NE(error.find("empty name"), std::string::npos) << error;
    }
    app::SimulationOptions options;
    options.content = std::string(SLINGDASH_SOURCE_DIR) + "/tests/fixtures/training-yard";
    // The same mistake given as a simulation option has to end with status 2 and an error that
    // names the option.
    options.choose = "Blaze,";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunSimulation(options, out, err), 2);
    EXPECT_NE(err.str().find("--choose"), std::string::npos) << err.str();
}

} // namespace
} // namespace game::testing
