/*
 * Turns touches into dashes and dashes into damage, and owns the player's powers. While the game
 * is playing and the player lives, Update reads either a swipe, which dashes at once, or an aim,
 * which turns the player and slows time until the finger lifts. Both ways store
 * positionBeforeDash, run the before-dash hooks of the powers and pass EndDash to the movement
 * component as a callback. EndDash casts its rays from that stored position, deals the damage and
 * runs the after-dash hooks. The first instance to wake becomes the shared one and subscribes to
 * the game's events, and OnDestroy undoes both.
 */
#include "game/player/PlayerController.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMaskCodec.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/UiPointer.h"
#include "game/core/BetterCoroutine.h"
#include "game/core/DamageSource.h"
#include "game/core/GameStatus.h"
#include "game/core/Timer.h"
#include "game/core/UtilClass.h"
#include "game/player/AimShotVisual.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/player/PlayerMovement.h"
#include "game/powers/Power.h"

namespace game {

namespace {
constexpr int kLevelUpFontSize = 30;
constexpr float kLevelUpTextSeconds = 1.2f;
constexpr engine::Color kLevelUpColor{1.0f, 0.85f, 0.25f, 1.0f};
constexpr float kSlowDownSeconds = 0.3f;
// Length of the pull, not a distance in the world: a release at or below it cancels the aim
// without a dash.
constexpr float kMinimumPull = 0.1f;
constexpr float kRayHeight = 1.0f;
constexpr float kRaySpread = 0.3f;
// Seconds between the player's death and the report that the level failed.
constexpr float kDeathReportDelay = 1.0f;

void Play(const engine::Ref<engine::ParticleEffect>& effect) {
    if (engine::ParticleEffect* fx = effect.get()) {
        fx->Play();
    }
}

// snprintf cuts an overlong text to fit the buffer, so extreme coordinates are shortened and do
// not overrun it.
std::string ToText(const engine::Vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}
} // namespace

// Constructor and destructor are defined where Power is a complete type, which the unique_ptrs in
// activePowers need to delete their powers.
PlayerController::PlayerController() = default;

PlayerController::~PlayerController() = default;

float PlayerController::DashDistance() const {
    return movement ? movement->dashDistance : 0.0f;
}

float PlayerController::DashDamage() const {
    return movement ? static_cast<float>(movement->dashDamage) : 0.0f;
}

// Takes the place of the inherited creation step: the player's health is filled by ResetPlayer.
void PlayerController::Awake() {
    // A second controller stays passive: it subscribes to nothing and _registered remains false,
    // so its OnDestroy cannot clear the shared instance.
    if (_instance) {
        return;
    }
    _instance = this;
    _registered = true;
    if (engine::EventChannel<>* channel = OnStartGameplay.get()) {
        channel->Register(this, &PlayerController::StartGameplay);
    }
    GameStatus::OnGameStateChanged.Add(this, &PlayerController::GameStateChanged);
    PlayerLevelSystem::OnEndChoosePower.Add(this, &PlayerController::OnChoosePower);
    PlayerLevelSystem::OnLevelUp.Add(this, &PlayerController::LevelUp);
}

void PlayerController::OnDestroy() {
    // Powers end in the reverse order of their arrival, before the event handlers and the base
    // class are taken down. Each slot is emptied rather than erased, which keeps the iterators
    // valid; the other loops over activePowers skip empty slots.
    for (auto it = activePowers.rbegin(); it != activePowers.rend(); ++it) {
        if (*it) {
            (*it)->DestroySequence();
            it->reset();
        }
    }
    if (engine::EventChannel<>* channel = OnStartGameplay.get()) {
        channel->Unregister(this, &PlayerController::StartGameplay);
    }
    GameStatus::OnGameStateChanged.Remove(this, &PlayerController::GameStateChanged);
    PlayerLevelSystem::OnEndChoosePower.Remove(this, &PlayerController::OnChoosePower);
    PlayerLevelSystem::OnLevelUp.Remove(this, &PlayerController::LevelUp);
    if (_registered && _instance.get() == this) {
        _instance = nullptr;
    }
    PickupTrigger::OnDestroy();
}

void PlayerController::Update() {
    // Outside play, or once dead, neither input nor powers nor the timers updated below advance.
    if (!isAlive || !GameStatus::IsPlaying()) {
        return;
    }
    if (dashType == DashType::Swipe) {
        CheckSlashDash();
    } else {
        CheckChargeDash();
    }
    CheckCooldown();
    UpdateAllTimers();
}

// Calls into the powers while iterating the vector, so UpdatePower must not add or remove powers.
// The same holds for the hooks called before and after a dash.
void PlayerController::CheckCooldown() {
    for (const auto& power : activePowers) {
        if (power) {
            power->UpdatePower();
        }
    }
}

// Fires as soon as the finger has moved far enough, without waiting for it to lift. triggeredDash
// then blocks further dashes until the finger goes up, so one touch gives at most one dash.
void PlayerController::CheckSlashDash() {
    PlayerMovement* move = movement.get();
    const int charges = move != nullptr ? move->dashesAvailable : 0;
    if (UtilClass::PointerDown()) {
        const engine::Vec3 press = UtilClass::InitialPointerPos();
        initialPointerPosition = {press.x, press.y};
        lastPointerPosition = initialPointerPosition;
    }
    if (charges > 0 && engine::Input::touchCount() > 0 && move != nullptr) {
        lastPointerPosition = UtilClass::GetPointerPos();
        if (glm::distance(initialPointerPosition, lastPointerPosition) > minDistanceToTriggerDash &&
            !move->isDashing && !triggeredDash) {
            // A swipe from (100, 100) to (160, 180) is 100 pixels long and gives (0.6, 0.8),
            // whatever its length beyond the threshold. The player then dashes along (0.6, 0,
            // 0.8).
            const engine::Vec2 d =
                engine::math::NormalizedOrZero(lastPointerPosition - initialPointerPosition);
            // Stored before the powers and the dash can move the player, because EndDash starts
            // its rays here.
            positionBeforeDash = transform().position();
            TriggerBeforeDashPowers();
            // Screen right is world +x, screen up is world +z.
            TracePose("dash");
            move->Dash({d.x, 0.0f, d.y}, [this] { EndDash(); });
            Play(dashFX);
            triggeredDash = true;
        }
    }
    if (UtilClass::PointerUp()) {
        triggeredDash = false;
    }
}

// Only the first touch is tested, and with no touch the answer is false.
bool PlayerController::PressIsOnInterface() const {
    // The interface's own elements only: the on-screen stick counts itself as interface once it
    // holds the finger, and that finger is the aim.
    return engine::Input::touchCount() > 0 && gameObject().world().GetService<engine::UiPointer>().HitAt(
                                                  engine::Input::GetTouch(0).position) != nullptr;
}

// Runs an aim in three steps: a press with a dash in hand starts it, each frame with a finger down
// updates it, and lifting the finger releases it. A quick press and lift can pass through more
// than one step in the same call.
void PlayerController::CheckChargeDash() {
    const PlayerMovement* move = movement.get();
    // A press on the interface (a card, a button) is the interface's, not the start of an aim.
    if (UtilClass::PointerDown() && GameStatus::IsPlaying() && move != nullptr && move->dashesAvailable > 0 &&
        !aiming && !PressIsOnInterface()) {
        aiming = true;
        BeginAim();
    }
    // Without a finger there is no aim to face: before the first touch of a level the facing stays
    // where the level (or a power) put it.
    if (aiming && engine::Input::touchCount() > 0) {
        const engine::Vec3 p = FaceAimDirection();
        const engine::Vec2 pull = AimDirection ? AimDirection->Value() : engine::Vec2(0.0f);
        // A pull of (0.3, 0.4) is 0.5 long, so with a maximum of 5 the force is 2.5. It is set
        // before UpdateVisual, which reads it back for the stretch and the colour.
        force = glm::length(pull) * maxSlingForce;
        if (AimShotVisual* arrow = aimShotVisual.get()) {
            arrow->UpdateVisual({p.x, 0.0f, p.z});
        }
    }
    if (UtilClass::PointerUp() && aiming) {
        // Cleared before Release, so that a later step of the slowdown timer finds no aim and
        // cannot slow time again after Release has restored it.
        aiming = false;
        Release();
        // Release still reads the pull, so it is set to zero only afterwards; the next aim then
        // starts from no pull.
        if (auto* direction = AimDirection.get()) {
            direction->SetValue(engine::Vec2(0.0f));
        }
    }
}

void PlayerController::BeginAim() {
    if (AimShotVisual* arrow = aimShotVisual.get()) {
        arrow->SetAimShotEnabled(true);
    }
    // The time scale glides down over 0.3 s of real time: each update closes that fraction of the
    // remaining gap, and the update at 0.3 s lands on slowDownValue.
    Timer* slowdown = Timer::CreateTimer(nullptr, kSlowDownSeconds, "slowdown");
    // Without a timer _aimSlowedTime stays false, and Release leaves the time scale alone.
    if (slowdown == nullptr) {
        return;
    }
    // On scaled time the timer would be slowed by its own effect and take longer than the 0.3 s.
    slowdown->updateMode = UpdateMode::UnScaleTime;
    _aimSlowedTime = true;
    slowdown->OnStep.Add(this, [this](float fraction) {
        // Stopped time (the pause menu) is not the aim's to change.
        if (!aiming || engine::Time::timeScale() == 0.0f) {
            return;
        }
        const float scale = engine::Time::timeScale();
        // With a slowDownValue of 0.2, a step at fraction 0.5 takes the scale from 1 to 0.6, and a
        // step at 1 goes the rest of the way to 0.2.
        engine::Time::setTimeScale(scale + (slowDownValue - scale) * std::clamp(fraction, 0.0f, 1.0f));
    });
}

// Returns the aim point in the world and turns the player toward it. For a player at (1, 0, 2), a
// pull of (0.6, 0) and a maximum of 5, the opposite mode gives (-2, 0, 2) and the direct mode (4,
// 0, 2).
engine::Vec3 PlayerController::FaceAimDirection() {
    const engine::Vec2 a = AimDirection ? AimDirection->Value() : engine::Vec2(0.0f);
    engine::Vec3 offset{0.0f};
    if (dashType == DashType::AimOpositeDirection) {
        offset = engine::Vec3(-a.x, 0.0f, -a.y) * maxSlingForce;
    } else if (dashType == DashType::AimToDirection) {
        offset = engine::Vec3(a.x, 0.0f, a.y) * maxSlingForce;
    }
    const engine::Vec3 aimPoint = transform().position() + offset;
    SetFaceDirection(aimPoint, false);
    return aimPoint;
}

// Hiding the arrow and restoring time come first, since they are due even when the pull is too
// short or play has stopped and no dash follows.
void PlayerController::Release() {
    if (AimShotVisual* arrow = aimShotVisual.get()) {
        arrow->SetAimShotEnabled(false);
    }
    // Time goes back to normal only if this aim slowed it, and a scale of 0 is left as it is, so
    // that a release does not end a pause.
    if (_aimSlowedTime && engine::Time::timeScale() > 0.0f) {
        engine::Time::setTimeScale(1.0f);
    }
    _aimSlowedTime = false;
    const engine::Vec2 pull = AimDirection ? AimDirection->Value() : engine::Vec2(0.0f);
    PlayerMovement* move = movement.get();
    if (glm::length(pull) <= kMinimumPull || !GameStatus::IsPlaying() || move == nullptr) {
        return;
    }
    const engine::Vec3 p = FaceAimDirection();
    positionBeforeDash = transform().position();
    TriggerBeforeDashPowers();
    // Read again because a before-dash hook may have moved the player: the dash goes from the
    // present place to the aim point.
    const engine::Vec3 position = transform().position();
    engine::Vec3 dir = engine::math::NormalizedOrZero(engine::Vec3{p.x - position.x, 0.0f, p.z - position.z});
    // force / maxSlingForce is the pull's length; a sling force of 0 would make it 0 / 0 and leave
    // no aim point to dash toward, so the pull itself gives both.
    float forcePercentage = force / maxSlingForce;
    if (!(maxSlingForce > 0.0f)) {
        forcePercentage = glm::length(pull);
        const float sense = dashType == DashType::AimOpositeDirection ? -1.0f : 1.0f;
        dir = engine::math::NormalizedOrZero(engine::Vec3(pull.x, 0.0f, pull.y) * sense);
    }
    TracePose("dash");
    move->Dash(dir, forcePercentage, [this] { EndDash(); });
    Play(dashFX);
    triggeredDash = true;
}

void PlayerController::TriggerBeforeDashPowers() {
    for (const auto& power : activePowers) {
        if (power) {
            // Set again before every hook, so that a power acts for this player.
            power->caster = this;
            power->BeforeDashActivation();
        }
    }
    SetAnimatorTrigger("move");
}

void PlayerController::TriggerAfterDashPowers() {
    for (const auto& power : activePowers) {
        if (power) {
            power->caster = this;
            power->AfterDashActivation();
        }
    }
}

// Damages what lay in the way of the dash. Three parallel rays give the path some width: one
// through the middle and one 0.3 to either side, all raised by 1 from the player's position.
void PlayerController::EndDash() {
    std::vector<Hittable*> alreadyHit;
    const PlayerMovement* move = movement.get();
    const engine::Vec3 right = transform().right();
    // The sideways vector is flattened so that the outer rays stay level with the middle one.
    // Facing along +z it is (1, 0, 0), which puts them at x - 0.3 and x + 0.3.
    const engine::Vec3 side{right.x, 0.0f, right.z};
    const engine::Vec3 lift{0.0f, kRayHeight, 0.0f};
    const engine::Vec3 offsets[] = {engine::Vec3(0.0f), side * kRaySpread, side * -kRaySpread};
    for (const engine::Vec3& o : offsets) {
        const engine::Vec3 from = positionBeforeDash + o + lift;
        const engine::Vec3 to = transform().position() + o + lift;
        const engine::Vec3 along = to - from;
        if (glm::length(along) <= engine::math::kDirectionEpsilon || move == nullptr) {
            continue; // a dash that did not move hits nothing
        }
        const auto hits =
            engine::Physics::RaycastAll(from, glm::normalize(along), move->dashDistance, enemyLayer);
        for (const engine::RaycastHit& hit : hits) {
            Hittable* target = hit.collider != nullptr ? hit.collider->GetComponent<Hittable>() : nullptr;
            // An enemy wide enough for two or three rays is damaged once per dash, and one that is
            // no longer alive is passed over.
            if (target == nullptr || !target->isAlive ||
                std::find(alreadyHit.begin(), alreadyHit.end(), target) != alreadyHit.end()) {
                continue;
            }
            if (engine::Trace::Enabled()) {
                engine::Trace::Emit("hit",
                                    {{"target", target->gameObject().name()}, {"amount", move->dashDamage}});
            }
            TracePose("hit");
            // A named local lives to the end of this pass of the loop, so it is still in place
            // while Damage runs.
            const DamageSource source("dash");
            target->Damage(move->dashDamage);
            alreadyHit.push_back(target);
        }
    }
    // Runs after all hits have been dealt, and also when the dash hit nothing, so the powers act
    // on enemies whose health is already reduced.
    TriggerAfterDashPowers();
    SetAnimatorTrigger("idle");
}

// Takes a point in the world, not a direction.
void PlayerController::SetFaceDirection(const engine::Vec3& directionPoint, bool lookAway) {
    engine::Log::Info("## Look direction " + ToText(directionPoint) + " Look Away " +
                      (lookAway ? "True" : "False"));
    if (glm::length(directionPoint) < engine::math::kDirectionEpsilon) {
        return;
    }
    const engine::Vec3 position = transform().position();
    // From (1, 0, 1) the point (4, 0, 5) gives (3, 0, 4), or (-3, 0, -4) when looking away.
    const engine::Vec3 direction = lookAway ? position - directionPoint : directionPoint - position;
    transform().setRotation(engine::math::LookRotation(direction, engine::math::Up));
}

void PlayerController::SetCanRotate(bool rotate) {
    canRotate = rotate;
    // Allowing rotation also puts the dash effect back to a half turn about its local y axis;
    // forbidding it leaves the effect as it is.
    if (rotate && dashFX) {
        dashFX->transform().setLocalRotation(engine::math::FromEulerDegrees({0.0f, 180.0f, 0.0f}));
    }
}

// Takes ownership. A power whose powerName is already held only upgrades the held one, and the
// object passed in is deleted on return.
void PlayerController::AddPower(std::unique_ptr<Power> power) {
    if (!power) {
        return;
    }
    for (const auto& active : activePowers) {
        if (active && active->powerName == power->powerName) {
            active->UpgradePower();
            return;
        }
    }
    power->caster = this;
    // A new power starts from nothing and gets its first step through the same UpgradePower call
    // that later duplicates use.
    power->currentPowerState = PowerState::None;
    power->currentImprovementCount = 0;
    power->UpgradePower();
    activePowers.push_back(std::move(power));
    // Reached through the list because power is empty after the move. OnAddPower thus runs when
    // the power is already among the active ones.
    activePowers.back()->OnAddPower();
}

// Unlike OnDestroy, this ends every power before it deletes the first, so each DestroySequence
// still finds the other power objects alive.
void PlayerController::DestroyPowers() {
    for (auto it = activePowers.rbegin(); it != activePowers.rend(); ++it) {
        if (*it) {
            (*it)->DestroySequence();
        }
    }
    activePowers.clear();
}

// Powers go first: whatever their DestroySequence changes on the player, the health, movement and
// level are set afresh after it.
void PlayerController::ResetPlayer() {
    DestroyPowers();
    isAlive = true;
    currentHealth = maxHealth;
    if (PlayerMovement* move = movement.get()) {
        move->ResetMovement();
    }
    if (PlayerLevelSystem* levels = levelSystem.get()) {
        levels->ResetLevel();
    }
    // Death switched the pickup sphere off, and without this a revived player would attract no
    // pickups.
    if (engine::SphereCollider* range = pickupCollider.get()) {
        range->setEnabled(true);
    }
}

void PlayerController::GameStateChanged(GameState state) {
    // A finger on the screen when play pauses cannot fire a swipe dash until it is lifted.
    if (state != GameState::Paused) {
        return;
    }
    // Start and end of the swipe both move to the present finger position, so the distance covered
    // before the pause no longer counts.
    initialPointerPosition = UtilClass::GetPointerPos();
    lastPointerPosition = initialPointerPosition;
    triggeredDash = true;
}

void PlayerController::SetCanTakeDamage(bool value) {
    // Traced only on a change. The trace tells of invulnerability, so its value is the reverse of
    // the flag.
    if (canTakeDamage != value) {
        engine::Trace::Detail("invulnerable", [value] { return nlohmann::json{{"on", !value}}; });
    }
    canTakeDamage = value;
}

void PlayerController::TracePose(const char* moment) const {
    engine::Trace::Detail("playerPose", [&] {
        const engine::Vec3 at = transform().position();
        const engine::Vec3 facing = transform().forward();
        return nlohmann::json{
            {"moment", moment}, {"position", {at.x, at.y, at.z}}, {"facing", {facing.x, facing.y, facing.z}}};
    });
}

void PlayerController::LevelUp() {
    // Stands before the early return because the player must also be out of harm while the
    // starting power is granted.
    SetCanTakeDamage(false);
    const PlayerLevelSystem* levels = levelSystem.get();
    // The first power of a level is no level gained: nothing to celebrate.
    if (levels != nullptr && levels->LevelUpIsStartGrant()) {
        return;
    }
    Play(levelUpFX);
    // The moment the game stops for a choice: the new level rises over the player's head.
    const std::string text =
        levels != nullptr ? "Level " + std::to_string(levels->currentLevel) + "!" : "Level up!";
    UtilClass::CreateWorldTextPopup(&transform(), text, engine::Vec3(0.0f, 2.4f, 0.0f), kLevelUpFontSize,
                                    kLevelUpColor, engine::Vec3(0.0f, 3.6f, 0.0f), kLevelUpTextSeconds);
}

void PlayerController::OnDamage(int) {
    TracePose("hurt");
}

// The inherited step comes first and switches the pickup sphere off. The failure is reported a
// second later, which leaves time for the effect and the animation.
void PlayerController::OnDie() {
    PickupTrigger::OnDie();
    Play(deathFX);
    SetAnimatorTrigger("die");
    BetterCoroutine::CreateCoroutine(this, kDeathReportDelay, [] {
        // Looked up when the delay has passed, not captured at death, since the game status object
        // may be gone by then.
        if (GameStatus* manager = GameStatus::Current()) {
            manager->LevelFail();
        }
    });
}

void PlayerController::SetAnimatorTrigger(const char* trigger) {
    if (engine::Animator* animator = anim.get()) {
        animator->SetTrigger(trigger);
    }
}

void PlayerController::Describe(engine::TypeBuilder& t) {
    // Brings in the inherited fields and the check that the pickup sphere is a trigger volume.
    PickupTrigger::Describe(t);
    t.Field("movement", &PlayerController::movement);
    t.Field("levelSystem", &PlayerController::levelSystem);
    t.Field("anim", &PlayerController::anim);
    t.Field("vCam", &PlayerController::vCam);
    t.Field("AimShotVisual", &PlayerController::aimShotVisual);
    t.Field("dashFX", &PlayerController::dashFX);
    t.Field("levelUpFX", &PlayerController::levelUpFX);
    t.Field("deathFX", &PlayerController::deathFX);
    t.Field("OnStartGameplay", &PlayerController::OnStartGameplay);
    t.Field("dashType", &PlayerController::dashType);
    t.Field("minDistanceToTriggerDash", &PlayerController::minDistanceToTriggerDash).AtLeast(0).Unit("px");
    t.Field("enemyLayer", &PlayerController::enemyLayer);
    t.Field("AimDirection", &PlayerController::AimDirection);
    // A time scale: above 1 aiming would speed play up and crowd each frame with fixed steps.
    t.Field("slowDownValue", &PlayerController::slowDownValue).InRange(0, 1).Unit("time scale");
    // The pull's length is force / maxSlingForce.
    t.Field("maxSlingForce", &PlayerController::maxSlingForce).Above(0).AtMost(1000).Unit("wu");
    t.Operation("SetCanRotate", &PlayerController::SetCanRotate);
}

} // namespace game
