/*
 * Checks which powers an offer contains, how it pauses and resumes play, and how the panel
 * follows. Fixed offers take controller->powers in order; random ones draw from the catalogue but
 * still need that list to hold something. Both leave out powers the player has evolved. An offer
 * that ends up without cards lets play go on at once; otherwise the game waits for a choice or for
 * OnEndChoosePower. Loops that show cards raise that event and step a frame between rounds, so the
 * cards of two offers don't mix.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include "tests/game/powers/PowerChoiceFixture.h"

namespace game::testing {
namespace {

using Names = std::vector<std::string>;

class PowersControllerTest : public PowerChoiceFixture {
protected:
    // The time scale is shared by the whole process, and a test may set it to 0 or finish during a
    // pause, so it is put back for the tests that follow.
    ~PowersControllerTest() override { engine::Time::setTimeScale(1.0f); }
};

TEST_F(PowersControllerTest, FixedOffersShowTheListInOrderAndPause) {
    RecordingPower* a = Power("A");
    RecordingPower* b = Power("B");
    RecordingPower* c = Power("C");
    RecordingPower* d = Power("D");
    // One power more than an offer has cards, so D shows the cut after three.
    controller->powers = {a, b, c, d};
    Offer();
    EXPECT_EQ(Offered(), (Names{"A", "B", "C"}));
    EXPECT_EQ(State(), GameState::Paused);
    EXPECT_TRUE(panel->interactable);
    EXPECT_TRUE(panel->blocksRaycasts);
}

TEST_F(PowersControllerTest, FixedOffersDropEvolvedPowers) {
    struct Case {
        std::string name;
        int listed;
        Names offered;
        // Size of controller->powers after the offer. The evolved power is removed from the list
        // itself, not just passed over: 4 becomes 3, and 2 becomes 1.
        std::size_t left;
        GameState state;
    };
    const Case cases[] = {
        {"the position steps back and the next three fill the cards",
         4,
         {"B", "C", "D"},
         3,
         GameState::Paused},
        {"one entry left: no step back, nothing offered, play resumes", 2, {}, 1, GameState::Playing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->activePowers.clear();
        std::vector<engine::Ref<game::Power>> list;
        for (int i = 0; i < c.listed; ++i) {
            // The row's name goes in front, so powers of the two rows never share a name; the
            // expected names get the same prefix.
            list.emplace_back(Power(c.name + std::string(1, static_cast<char>('A' + i))));
        }
        // The cast holds because Power() made every entry of the list.
        Own(static_cast<RecordingPower&>(*list[0]), 6); // the sixth choice evolves it
        ASSERT_EQ(player->activePowers.back()->currentPowerState, PowerState::Evolution);
        controller->powers = list;
        Offer();
        Names expected;
        for (const std::string& name : c.offered) {
            expected.push_back(c.name + name);
        }
        EXPECT_EQ(Offered(), expected);
        EXPECT_EQ(controller->powers.size(), c.left);
        EXPECT_EQ(State(), c.state);
        PlayerLevelSystem::OnEndChoosePower.Raise();
        Step();
    }
}

TEST_F(PowersControllerTest, RandomOffersDrawDistinctEligiblePowers) {
    controller->isRandomChoices = true;
    // Dash and Frost deal no damage, and Fists is evolved below. Level 1 admits damaging powers
    // only, which leaves two for three cards; level 2 has four candidates, so the draw really has
    // to choose.
    RecordingPower* dash = Power("Dash", false);
    RecordingPower* bolt = Power("Bolt");
    RecordingPower* flame = Power("Flame");
    RecordingPower* fists = Power("Fists");
    RecordingPower* frost = Power("Frost", false);
    db->powers = {dash, bolt, flame, fists, frost};
    // Random offers don't draw from this list, but an empty one would stop them.
    controller->powers = {bolt};
    Own(*fists, 6);
    // A repeated draw would turn up with some seeds only, hence forty of them. They are fixed, so
    // a failure can be repeated from the seed in the trace.
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        for (int level : {1, 2}) {
            levels->currentLevel = level;
            Offer();
            const Names offered = Offered();
            const std::set<std::string> distinct(offered.begin(), offered.end());
            EXPECT_EQ(distinct.size(), offered.size()) << "one card per catalogue entry";
            EXPECT_FALSE(distinct.contains("Fists")) << "evolved";
            if (level == 1) {
                // Only Bolt and Flame deal damage and are not evolved.
                EXPECT_EQ(distinct, (std::set<std::string>{"Bolt", "Flame"}));
            } else {
                EXPECT_EQ(offered.size(), 3u);
            }
            PlayerLevelSystem::OnEndChoosePower.Raise();
            Step();
        }
    }
}

TEST_F(PowersControllerTest, NothingToOfferResumesAtOnce) {
    RecordingPower* bolt = Power("Bolt");
    struct Case {
        std::string name;
        bool random;
        std::vector<engine::Ref<game::Power>> catalogue;
        std::vector<engine::Ref<game::Power>> list;
    };
    const Case cases[] = {
        {"an empty fixed list", false, {bolt}, {}},
        {"an empty list stops random offers too", true, {bolt}, {}},
        {"an empty catalogue", true, {}, {bolt}},
        {"only evolved powers: the draws run out", true, {bolt}, {bolt}},
    };
    // Bolt is evolved in every row, though only the last one depends on it.
    Own(*bolt, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->isRandomChoices = c.random;
        db->powers = c.catalogue;
        controller->powers = c.list;
        game::PlayerLevelSystem::OnLevelUp.Raise(); // spares the player until the choice ends
        Offer();
        EXPECT_TRUE(Cards().empty());
        EXPECT_EQ(State(), GameState::Playing);
        // Read after the offer, so the loss of exactly 1 shows that the protection given at the
        // level-up has ended without a choice.
        const int health = player->currentHealth;
        player->Damage(1);
        EXPECT_EQ(player->currentHealth, health - 1)
            << "a choice that never opened left the player unhurtable";
        EXPECT_FALSE(panel->interactable);
        EXPECT_FALSE(panel->blocksRaycasts);
    }
}

TEST_F(PowersControllerTest, PanelFadesInRealTimeWhilePausedAndOutAfterTheChoice) {
    controller->powers = {Power("Bolt")};
    engine::Time::setTimeScale(0.0f); // whatever pausing does to time, the panel comes up
    Offer();
    Step(25); // half a second of real time
    // A linear fade would stand at 0.5 here, outside the tolerance. An ease-out such as 1 - (1 -
    // t)^2 gives 0.75 at t = 0.5.
    EXPECT_NEAR(panel->alpha, 0.75f, 0.05f) << "eased, half way";
    // Makes 55 frames in all, or 1.1 s, just past the end of the fade.
    Step(30);
    EXPECT_FLOAT_EQ(panel->alpha, 1.0f);
    Cards().front()->SelectChoice();
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_FALSE(panel->interactable) << "at once, for input";
    Step(60);
    EXPECT_FLOAT_EQ(panel->alpha, 0.0f);
    EXPECT_TRUE(Cards().empty());
}

TEST_F(PowersControllerTest, OverlappingOffersShareThePanelAndOneChoiceEndsBoth) {
    RecordingPower* a = Power("A");
    RecordingPower* b = Power("B");
    controller->powers = {a, b};
    Offer();
    Offer();
    // The second offer puts its cards after those of the first instead of replacing them.
    ASSERT_EQ(Offered(), (Names{"A", "B", "A", "B"}));
    // Taken before the first choice, because Cards() leaves out a card once it is being destroyed.
    std::vector<PowerLoader*> cards = Cards();
    // This is B from the second offer. It ends both offers, so the A card chosen next must change
    // nothing although its object still exists in this frame.
    cards[3]->SelectChoice();
    cards[0]->SelectChoice(); // a second finger in the same frame: the offer is over
    Step();
    EXPECT_TRUE(Cards().empty());
    ASSERT_EQ(player->activePowers.size(), 1u);
    EXPECT_EQ(player->activePowers[0]->powerName, "B");
}

} // namespace
} // namespace game::testing
