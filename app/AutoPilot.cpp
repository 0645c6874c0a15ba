#include "app/AutoPilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "game/enemies/Dummy.h"
#include "game/enemies/EnemyBase.h"
#include "game/flow/GameManager.h"
#include "game/player/BasePickup.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/Power.h"
#include "game/ui/hud/PowerLoader.h"

#include "app/PowerChoiceAnswer.h"

namespace app {

namespace {
constexpr int kTouchFinger = 0;
// Frames between a dash ending and the next touch, and from the pull to the release: the stick's
// value reaches the controller one frame after the finger moves.
constexpr std::int64_t kRestFrames = 2;
constexpr std::int64_t kHoldFrames = 3;
// Dash this far past the target, so the slide ends beyond a melee enemy's reach.
constexpr float kOvershoot = 2.0f;   // [Units: wu]
constexpr float kLeastPull = 0.25f;  // stick fraction; the controller ignores 0.1 or less
constexpr float kClearEnough = 2.5f; // [Units: wu] a detour must be open at least this far
constexpr float kDetourStep = 25.0f; // [Units: degrees]
constexpr int kDetourSteps = 4;
// Nearer than this there is no telling which way to aim through a target.
constexpr float kTooClose = 0.75f; // [Units: wu]
constexpr int kOpenDirections = 8;

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

engine::Vec3 Turned(const engine::Vec3& flat, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {flat.x * c + flat.z * s, 0.0f, -flat.x * s + flat.z * c};
}

// Nearest of `candidates` to `from` among those `accept` takes, those `preferred` likes first.
template <class T, class Accept, class Prefer>
bool Nearest(const std::vector<T*>& candidates, const engine::Vec3& from, Accept accept, Prefer preferred,
             engine::Vec3& out) {
    bool found = false;
    std::pair<bool, float> best{true, 0.0f};
    for (T* candidate : candidates) {
        if (!accept(*candidate)) {
            continue;
        }
        const engine::Vec3 at = candidate->transform().position();
        const std::pair<bool, float> key{!preferred(at), FlatDistance(at, from)};
        if (!found || key < best) {
            best = key;
            out = at;
            found = true;
        }
    }
    return found;
}
} // namespace

AutoPilot::AutoPilot(engine::World& world, Mode mode, BotImprecision::Skill skill, std::uint64_t seed,
                     CardPolicy policy)
    : _world(world), _mode(mode), _imprecision(skill, seed), _policy(std::move(policy)) {
    game::PlayerLevelSystem::OnBeginChoosePower.Add(this, [this] { _choiceOpen = true; });
    _reaction = _imprecision.ReactionFrames();
}

AutoPilot::~AutoPilot() {
    game::PlayerLevelSystem::OnBeginChoosePower.Remove(this);
}

void AutoPilot::AnswerPowerChoice() {
    if (!_choiceOpen) {
        return;
    }
    _choiceOpen = false;
    const std::vector<game::PowerLoader*> cards = PowerChoiceAnswer::OpenCards();
    if (cards.empty() || _policy.kind() == CardPolicy::Kind::None) {
        return; // nothing on offer (play resumed by itself), or the cards are left to a timeline
    }
    // The card the policy wants (--choose, or the bot's taste), unless this is one of the times a
    // card is taken without thinking.
    const int wanted = _policy.Pick(cards);
    const int careless = _imprecision.PoorCard(static_cast<int>(cards.size()));
    PowerChoiceAnswer::Choose(careless >= 0 ? careless : wanted);
}

bool AutoPilot::IsOnScreen(const engine::Vec3& point) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return true;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(point);
    return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
           screen.x <= static_cast<float>(camera->pixelWidth()) &&
           screen.y <= static_cast<float>(camera->pixelHeight());
}

bool AutoPilot::PickTarget(const game::PlayerController& player, engine::Vec3& target) const {
    const engine::Vec3 from = player.transform().position();
    const auto onScreen = [this](const engine::Vec3& at) { return IsOnScreen(at); };
    const auto enemies = _world.FindObjectsOfType<game::EnemyBase>();
    const auto isFighter = [](const game::EnemyBase& e) {
        return e.isAlive && dynamic_cast<const game::Dummy*>(&e) == nullptr;
    };
    if (Nearest(enemies, from, isFighter, onScreen, target)) {
        return true;
    }
    const auto lying = [](const game::BasePickup& p) { return !p.HasTriggered(); };
    if (Nearest(_world.FindObjectsOfType<game::BasePickup>(), from, lying, onScreen, target)) {
        return true;
    }
    const auto isDummy = [](const game::EnemyBase& e) {
        return e.isAlive && dynamic_cast<const game::Dummy*>(&e) != nullptr;
    };
    return Nearest(enemies, from, isDummy, onScreen, target);
}

engine::Vec3 AutoPilot::OpenDirection(const engine::Vec3& from, float reach) {
    engine::Vec3 best{0.0f, 0.0f, 1.0f};
    float bestRun = -1.0f;
    for (int step = 0; step < kOpenDirections; ++step) {
        const engine::Vec3 dir =
            Turned({0.0f, 0.0f, 1.0f}, 360.0f * static_cast<float>(step) / kOpenDirections);
        const engine::NavRaycastResult cast = engine::Navigation::Raycast(from, from + dir * reach);
        const float run = cast.blocked ? FlatDistance(cast.end, from) : reach;
        if (run > bestRun + 1e-3f) {
            bestRun = run;
            best = dir;
        }
    }
    return best;
}

engine::Vec2 AutoPilot::Pull(const game::PlayerController& player, const engine::Vec3& target) const {
    const engine::Vec3 from = player.transform().position();
    const float reach = std::max(player.DashDistance(), 0.5f);
    const float distance = FlatDistance(target, from);
    if (distance < kTooClose) {
        // Standing on it (a dash cut short by a wall can end right on an enemy): there is no
        // direction to aim through, so step out where the floor is open and come back.
        const engine::Vec3 open = OpenDirection(from, reach);
        return {-open.x, -open.z};
    }
    const engine::Vec3 direct{(target.x - from.x) / distance, 0.0f, (target.z - from.z) / distance};
    const float travel = std::min(reach, distance + kOvershoot);
    // Straight at it when the mesh lets the dash through; otherwise the smallest turn that opens up.
    // Boxed in on that side (a corner between crates and a wall): dashing on at it would not move,
    // so step out where the floor is open and come back.
    engine::Vec3 chosen = OpenDirection(from, reach);
    float pull = 1.0f;
    for (int step = 0; step < 2 * kDetourSteps + 1; ++step) {
        const float turn = kDetourStep * static_cast<float>((step + 1) / 2) * (step % 2 == 0 ? -1.0f : 1.0f);
        const engine::Vec3 dir = Turned(direct, turn);
        const engine::NavRaycastResult cast = engine::Navigation::Raycast(from, from + dir * travel);
        if (!cast.blocked || FlatDistance(cast.end, from) >= std::min(travel, kClearEnough)) {
            chosen = dir;
            pull = std::clamp(travel / reach, kLeastPull, 1.0f);
            break;
        }
    }
    // The slingshot: the stick is pulled away from where the player should go. Screen right is
    // world +x and screen up is world +z.
    return {-chosen.x * pull, -chosen.z * pull};
}

void AutoPilot::Poll(std::vector<engine::TouchEvent>& events) {
    ++_polls;
    AnswerPowerChoice();
    if (_panels && _panels->Poll(events)) {
        return;
    }
    if (_mode == Mode::Idle) {
        return;
    }
    const game::PlayerController* player = game::PlayerController::Instance();
    const game::PlayerMovement* movement = player != nullptr ? player->movement.get() : nullptr;
    const engine::Joystick* stick = _world.FindObjectOfType<engine::Joystick>();
    if (movement == nullptr || stick == nullptr) {
        return;
    }
    const engine::Vec2 center = stick->screenCenter();
    const bool canPlay = player->isAlive && game::GameManager::IsPlaying();
    if (_stage != Stage::Ready && !canPlay) {
        events.push_back({engine::TouchEvent::Kind::Release, kTouchFinger, center});
        _stage = Stage::Ready;
        _stageSince = _polls;
        return;
    }
    engine::Vec3 target{0.0f};
    switch (_stage) {
    case Stage::Ready: {
        const bool dashReady = canPlay && movement->dashesAvailable > 0 && !movement->isDashing;
        if (!dashReady) {
            _readySince = -1;
            return;
        }
        if (_readySince < 0) {
            _readySince = _polls;
        }
        if (_polls - _stageSince < kRestFrames || _polls - _readySince < _reaction ||
            (_mode != Mode::Random && !PickTarget(*player, target))) {
            return;
        }
        events.push_back({engine::TouchEvent::Kind::Press, kTouchFinger, center});
        _stage = Stage::Pressed;
        break;
    }
    case Stage::Pressed:
        // Aimed with this frame's positions; nothing left to aim at lets go without a pull.
        _knob = center;
        if (_mode == Mode::Random) {
            const float heading = glm::radians(_imprecision.AnyHeadingDegrees());
            const float pull = _imprecision.AnyShare(kLeastPull);
            _knob =
                center + engine::Vec2(std::cos(heading), std::sin(heading)) * pull * stick->screenRadius();
        } else if (PickTarget(*player, target)) {
            const engine::Vec2 pull = Pull(*player, target);
            const float turn = glm::radians(_imprecision.AimErrorDegrees());
            const engine::Vec2 aimed{pull.x * std::cos(turn) - pull.y * std::sin(turn),
                                     pull.x * std::sin(turn) + pull.y * std::cos(turn)};
            _knob = center + aimed * stick->screenRadius();
        }
        events.push_back({engine::TouchEvent::Kind::Move, kTouchFinger, _knob});
        _hold = kHoldFrames + _imprecision.HesitationFrames();
        _stage = Stage::Pulled;
        break;
    case Stage::Pulled:
        if (_polls - _stageSince < _hold) {
            return;
        }
        events.push_back({engine::TouchEvent::Kind::Release, kTouchFinger, _knob});
        if (_knob != center) {
            ++_shots;
        }
        _stage = Stage::Ready;
        _readySince = -1;
        _reaction = _imprecision.ReactionFrames();
        break;
    }
    _stageSince = _polls;
}

} // namespace app
