/*
 * Runs the level-up choice between two hooks of PlayerLevelSystem. OnBeginChoosePower pauses play,
 * fades the panel in and raises OnPowerOffered for each candidate, picked by OfferAtRandom or
 * OfferInOrder; OnEndChoosePower, raised by a taken card or by this class when it has nothing to
 * offer, resumes play and fades the panel out. _cardsOut links the two halves: Offer counts it up,
 * an offer that leaves it at 0 ends itself, and EndChoosePower clears it.
 */
#include "game/powers/PowersController.h"

#include <algorithm>
#include <optional>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/FieldLoader.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameStatus.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/powers/Power.h"
#include "game/powers/PowerCatalogue.h"
#include "game/powers/PowersDB.h"

namespace game {

namespace {
void ChangeState(GameState state) {
    if (GameStatus* manager = GameStatus::Current()) {
        manager->ChangeGameState(state);
    }
}

// Null means the player does not own the power yet, so it counts as not evolved and can be offered
// as a new one.
bool IsEvolved(const Power* owned) {
    return owned != nullptr && owned->currentPowerState == PowerState::Evolution;
}
} // namespace

void PowersController::Awake() {
    PlayerLevelSystem::OnBeginChoosePower.Add(this, &PowersController::BeginChoosePower);
    PlayerLevelSystem::OnEndChoosePower.Add(this, &PowersController::EndChoosePower);
}

// Removes the same two pairs that Awake added; the hooks are static and do not belong to this
// component, so a pair left behind would still name it after it is gone.
void PowersController::OnDestroy() {
    PlayerLevelSystem::OnBeginChoosePower.Remove(this, &PowersController::BeginChoosePower);
    PlayerLevelSystem::OnEndChoosePower.Remove(this, &PowersController::EndChoosePower);
}

void PowersController::BeginChoosePower() {
    StopAllActions();
    const PowersDB* db = powersDB.get();
    // A missing catalogue counts as an empty one. That makes limit 0 below and keeps
    // OfferAtRandom, which dereferences powersDB, from being called without it.
    const std::size_t sourceCount = isRandomChoices ? (db != nullptr ? db->powers.size() : 0) : powers.size();
    const int limit = static_cast<int>(std::min<std::size_t>(sourceCount, 3));
    // With nothing to offer the choice ends at once, as a taken card would end it: play goes on and
    // the player, spared since the level-up, can be hurt again.
    if (powers.empty()) {
        // This comes back into EndChoosePower through the hook, so listeners get OnChoiceEnded
        // without an OnOfferBegun before it.
        PlayerLevelSystem::OnEndChoosePower.Raise();
        return;
    }
    OnOfferBegun.Raise();
    if (limit == 0) {
        // Nothing to draw from.
    } else if (isRandomChoices) {
        OfferAtRandom(limit);
    } else {
        OfferInOrder(limit);
    }
    OnOfferMade.Raise();
    // Every candidate may have been null, evolved or barred by level. Without a card to take,
    // nothing would end the choice and the game would stay paused.
    if (_cardsOut == 0) {
        PlayerLevelSystem::OnEndChoosePower.Raise();
    }
}

void PowersController::OfferAtRandom(int limit) {
    const PowersDB& db = *powersDB;
    const PlayerController* player = PlayerController::Instance();
    const PlayerLevelSystem* levels = player != nullptr ? player->levelSystem.get() : nullptr;
    // Without a player or a level system the level is 0, which bars powers that deal no damage
    // just as level 1 does.
    const int level = levels != nullptr ? levels->CurrentLevel() : 0;
    std::vector<int> offered;
    int draws = 0;
    for (int cards = 0; cards < limit;) {
        // Rejected draws count too, so the loop ends even when fewer than limit entries qualify.
        // With two eligible powers and a limit of 3, it offers at most two cards and stops after
        // 49 draws.
        if (draws == kMaxDraws) {
            return;
        }
        ++draws;
        const int index = engine::Random::Range(0, static_cast<int>(db.powers.size()));
        if (std::find(offered.begin(), offered.end(), index) != offered.end()) {
            continue;
        }
        Power* candidate = db.powers[static_cast<std::size_t>(index)].get();
        if (candidate == nullptr || (!candidate->powerCauseDamage && level < 2)) {
            continue;
        }
        // The template's own state says nothing about the player's progress, so the owned copy is
        // looked up by powerName.
        if (IsEvolved(PowerCatalogue::Owned(player, candidate->powerName))) {
            continue;
        }
        Offer(*candidate);
        offered.push_back(index);
        ++cards;
    }
}

void PowersController::OfferInOrder(int limit) {
    const PlayerController* player = PlayerController::Instance();
    for (int i = 0; i < limit; ++i) {
        // limit was fixed before the loop, but erasing evolved powers shortens the list. With A, B
        // and C listed and A evolved, A is erased, B and C are offered, and i = 2 meets a size of
        // 2.
        if (i >= static_cast<int>(powers.size())) {
            return;
        }
        const engine::Ref<Power> candidate = powers[static_cast<std::size_t>(i)];
        if (candidate == nullptr) {
            // An empty entry uses up its place, so the offer comes out one card shorter.
            continue;
        }
        if (!IsEvolved(PowerCatalogue::Owned(player, candidate->powerName))) {
            Offer(*candidate);
            continue;
        }
        // An evolved power leaves the list for good; the next one takes its place.
        powers.erase(std::find(powers.begin(), powers.end(), candidate));
        if (powers.size() > 1) {
            --i;
        }
    }
}

void PowersController::Offer(Power& candidate) {
    ++_cardsOut;
    OnPowerOffered.Raise(candidate);
}

void PowersController::EndChoosePower() {
    ResumeActions();
    _cardsOut = 0;
    OnChoiceEnded.Raise();
}

void PowersController::StopAllActions() {
    ChangeState(GameState::Paused);
    FadePanel(true);
}

void PowersController::ResumeActions() {
    ChangeState(GameState::Playing);
    FadePanel(false);
}

void PowersController::FadePanel(bool show) {
    engine::CanvasGroup* group = powersCanvasGroup.get();
    if (group == nullptr) {
        return;
    }
    // Real time: the panel must come up while the game is paused, whatever the time scale.
    engine::tween::Kill(*group);
    engine::tween::Fade(*group, show ? 1.0f : 0.0f, kFadeSeconds).SetClock(engine::TweenClock::Real);
    // Input switches at once, not when the fade ends, so a panel that is fading out no longer
    // takes a click on a card.
    group->interactable = show;
    group->blocksRaycasts = show;
}

void PowersController::Describe(engine::TypeBuilder& t) {
    t.Field("powersCanvasGroup", &PowersController::powersCanvasGroup);
    t.Field("isRandomChoices", &PowersController::isRandomChoices);
    t.Field("powers", &PowersController::powers);
    t.Field("powersDB", &PowersController::powersDB);
    t.Validate(&PowersController::Validate);
}

void PowersController::Validate(engine::Object& self, engine::FieldLoader& loader) {
    const auto& controller = static_cast<const PowersController&>(self);
    {
        engine::FieldPath field(loader, "powers");
        PowerCatalogue::ValidateList(controller.powers, loader);
    }
    if (!controller.powersCanvasGroup.wasAssigned()) {
        engine::FieldPath field(loader, "powersCanvasGroup");
        loader.Fail("missing: the choice panel needs it");
    }
    // The catalogue is required only in random mode, while the fixed list above is checked in
    // both, since BeginChoosePower reads it in both.
    if (controller.isRandomChoices && !controller.powersDB.wasAssigned()) {
        engine::FieldPath field(loader, "powersDB");
        loader.Fail("missing: random offers draw from the catalogue");
    }
}

} // namespace game
