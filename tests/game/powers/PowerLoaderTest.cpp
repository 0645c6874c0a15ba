/*
 * Checks what a single offered card shows and what choosing it does to the player. Each test lists
 * one power, opens an offer and takes the card; its look follows from whether the player owns the
 * power and how far it has been upgraded. SelectChoice(), called directly or through a tap, adds a
 * copy of a new power or upgrades the owned one, and ends the offer. Old cards go with the next
 * step, so tests step a frame before they offer again.
 */
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/powers/AdditionalDash.h"

#include "tests/game/powers/PowerChoiceFixture.h"

namespace game::testing {
namespace {

class PowerLoaderTest : public PowerChoiceFixture {
protected:
    // Replaces the whole fixed list, so the offer can hold only this power. It must be one that
    // still gets a card: back() has no meaning on an empty vector, which rules out evolved powers.
    // The reference is good until the offer has ended and a frame has run.
    PowerLoader& CardFor(game::Power& power) {
        controller->powers = {&power};
        Offer();
        return *Cards().back();
    }
    std::vector<float> DiamondsX(const PowerLoader& card) const {
        std::vector<float> xs;
        for (const auto& diamond : card.diamondsList) {
            xs.push_back(diamond->anchoredPosition.x);
        }
        return xs;
    }
};

TEST_F(PowerLoaderTest, CardShowsTheCaseOfTheOffer) {
    struct Case {
        std::string name;
        int improvements; // improvementsCount of the power
        int chosen;       // times the player has chosen it already
        PowerCardKind kind;
        std::string title;
        std::string description;
        std::string background;
        std::string icon;
        std::vector<float> diamonds;
    };
    // Small multiples of 24 are exact in a float, so the positions can be compared for equality.
    const float w = kDiamondWidth;
    // An improvement card has one diamond for each earlier choice: 3 choices are Base and two
    // improvements, hence three. After 5 choices all 4 improvements are taken and the card turns
    // to the evolution, without diamonds. The last row stands at count 1 with a limit of 0 and
    // still gets an improvement card, so being past the limit is not the same as being at it.
    const std::vector<Case> cases = {
        {"new", 4, 0, PowerCardKind::NewPower, "P", "P: new", "new-bg", "P-icon", {}},
        {"at Base",
         4,
         1,
         PowerCardKind::Improvement,
         "P",
         "P: first improvement",
         "improvement-bg",
         "P-icon",
         {0}},
        {"at Improvement 2 of 4",
         4,
         3,
         PowerCardKind::Improvement,
         "P",
         "P: first improvement",
         "improvement-bg",
         "P-icon",
         {0, w, 2 * w}},
        {"at Improvement 4 of 4",
         4,
         5,
         PowerCardKind::Evolution,
         "P Evolved",
         "P: evolution",
         "evolution-bg",
         "P-evolved-icon",
         {}},
        {"no improvements: count 1 is not 0",
         0,
         2,
         PowerCardKind::Improvement,
         "P",
         "P: first improvement",
         "improvement-bg",
         "P-icon",
         {0, w}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with a player who owns nothing, so only Own() below decides whether the
        // power is new.
        player->activePowers.clear();
        RecordingPower* power = Power("P", true, c.improvements);
        // Own() adds the power even for 0 choices, so the row for a new power has to skip it.
        if (c.chosen > 0) {
            Own(*power, c.chosen);
        }
        PowerLoader& card = CardFor(*power);
        EXPECT_EQ(card.kind(), c.kind);
        EXPECT_EQ(card.titleText->text, c.title);
        EXPECT_EQ(card.descriptionText->text, c.description);
        EXPECT_EQ(card.bgImage->sprite, c.background);
        EXPECT_EQ(card.powerIcon->sprite, c.icon);
        EXPECT_EQ(DiamondsX(card), c.diamonds);
        for (const auto& diamond : card.diamondsList) {
            EXPECT_EQ(&diamond->transform().parent()->gameObject(), &card.diamondParent->gameObject());
        }
        // Ends the offer without choosing; the step lets the old card go before the next row.
        PlayerLevelSystem::OnEndChoosePower.Raise();
        Step();
    }
}

TEST_F(PowerLoaderTest, DashCardsShowDashDiamondsAndNoEvolutionLayout) {
    auto* dash = world().assets().Create<AdditionalDash>("More Dash");
    dash->powerName = "More Dash";
    dash->powerIcon = "dash-icon";
    dash->isAdditionalDash = true;
    dash->baseDescription = "One more charge.";
    dash->improvementDescription = "Yet another charge.";
    PowerLoader& fresh = CardFor(*dash);
    EXPECT_EQ(fresh.kind(), PowerCardKind::AdditionalDash);
    EXPECT_EQ(fresh.bgImage->sprite, "dash-bg");
    EXPECT_EQ(fresh.descriptionText->text, "One more charge.") << "never the template's text";
    EXPECT_TRUE(fresh.diamondsList.empty());
    // Uses up the first card: `fresh` must not be touched after the step that follows.
    fresh.SelectChoice();
    Step();
    // The choice made the power Base, and four upgrades bring it to Improvement 4. An ordinary
    // power with 4 improvements would get an evolution card at this point; the dash keeps its own
    // layout, with a marker for Base and one for each improvement.
    for (int i = 0; i < 4; ++i) {
        player->activePowers.back()->UpgradePower();
    }
    PowerLoader& owned = CardFor(*dash);
    EXPECT_EQ(owned.kind(), PowerCardKind::AdditionalDash);
    ASSERT_EQ(owned.diamondsList.size(), 5u) << "at Improvement 4: five markers";
    EXPECT_EQ(owned.diamondsList[0]->gameObject().tag(), "dash");
    EXPECT_EQ(owned.titleText->text, "More Dash");
    EXPECT_EQ(owned.descriptionText->text, "Yet another charge.");
}

TEST_F(PowerLoaderTest, ChoosingCopiesANewPowerOrUpgradesTheOwnedOneAndEndsTheOffer) {
    RecordingPower* bolt = Power("Bolt");
    CardFor(*bolt).SelectChoice();
    ASSERT_EQ(player->activePowers.size(), 1u);
    // The reference outlasts the second choice below because that one upgrades this very object
    // and adds no other.
    game::Power& copy = *player->activePowers[0];
    EXPECT_NE(&copy, bolt) << "a copy, not the template";
    EXPECT_EQ(copy.currentPowerState, PowerState::Base);
    EXPECT_EQ(copy.caster.get(), player);
    EXPECT_EQ(State(), GameState::Playing);
    Step();
    EXPECT_TRUE(Cards().empty());

    CardFor(*bolt).SelectChoice();
    EXPECT_EQ(player->activePowers.size(), 1u);
    EXPECT_EQ(copy.currentPowerState, PowerState::Improvement);
    EXPECT_EQ(bolt->currentPowerState, PowerState::None) << "the template keeps its authored state";
}

TEST_F(PowerLoaderTest, TappingTheCardChoosesIt) {
    CardFor(*Power("Bolt"));
    Step(); // laid out
    const engine::Rect rect =
        Cards().front()->gameObject().GetComponent<engine::RectTransform>()->screenRect();
    // Press and release get a frame each, so the button sees the finger go down before it comes
    // up.
    touch.Press(rect.center());
    Step();
    touch.Release(rect.center());
    Step();
    ASSERT_EQ(player->activePowers.size(), 1u);
    EXPECT_EQ(player->activePowers[0]->powerName, "Bolt");
    // Gives a dash started by the same touch time to spend its charge before the charges are
    // compared.
    Step(5);
    EXPECT_EQ(movement->dashesAvailable, movement->dashCount) << "the tap was the card's, not a dash";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PowerLoaderTest, AdditionalDashAddsAChargeAtEveryChoiceOfItsLife) {
    auto* dash = world().assets().Create<AdditionalDash>("More Dash");
    dash->powerName = "More Dash";
    dash->isAdditionalDash = true;
    const int before = movement->dashCount;
    // The first choice adds the power as Base, the next four improve it and the sixth evolves it,
    // each worth one charge.
    for (int choice = 1; choice <= 6; ++choice) {
        CardFor(*dash).SelectChoice();
        Step();
    }
    EXPECT_EQ(movement->dashCount, before + 6) << "n + 2 with n = 4";
    EXPECT_EQ(movement->dashesAvailable, movement->dashCount);
    Offer();
    EXPECT_TRUE(Cards().empty()) << "evolved: never offered again";
}

} // namespace
} // namespace game::testing
