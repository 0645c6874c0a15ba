/*
 * Notes when a power choice begins and answers it by the policy at the next sampling of touches.
 * The flag _open links the two callbacks, and both are unsubscribed on destruction because they
 * hold this object.
 */
#include "app/ChoiceTaker.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/player/PlayerLevelSystem.h"

#include "app/PowerChoiceAnswer.h"

namespace app {

ChoiceTaker::ChoiceTaker(engine::World& world, CardPolicy policy)
    : _world(world), _policy(std::move(policy)) {
    game::PlayerLevelSystem::OnBeginChoosePower.Add(this, [this] { _open = true; });
    _world.GetService<engine::InputSystem>().OnSampled().Add(this, &ChoiceTaker::OnTouchesSampled);
}

ChoiceTaker::~ChoiceTaker() {
    game::PlayerLevelSystem::OnBeginChoosePower.Remove(this);
    // Tolerates a world whose input system is not found.
    if (auto* input = _world.FindService<engine::InputSystem>()) {
        input->OnSampled().Remove(this, &ChoiceTaker::OnTouchesSampled);
    }
}

void ChoiceTaker::OnTouchesSampled() {
    if (!_open) {
        return;
    }
    // Cleared before answering, so a choice that begins during Choose is kept for the next
    // sampling.
    _open = false;
    const auto cards = PowerChoiceAnswer::OpenCards();
    if (!cards.empty()) {
        PowerChoiceAnswer::Choose(_policy.Pick(cards));
    }
}

} // namespace app
