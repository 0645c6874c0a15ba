/*
 * Runs an endless fight from one Update, which counts time and kills, starts waves on a countdown,
 * releases the enemies that are due and refreshes the label. StartWave only sets how many enemies
 * wait and how far apart they come; SpawnDue works that number off through SpawnOne, which places
 * an enemy around the player and strengthens it by wave number. The size of _spawned is the crowd,
 * so CountKills prunes it before the limit is tested. End runs once, when the game is over or the
 * player has fallen, and settles the best results.
 */
#include "game/flow/HordeDirector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/WalkingEnemy.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {
constexpr int kSpawnAttempts = 8;
constexpr float kOnMesh = 2.0f;      // [Units: wu] how far a spawn point may be from the mesh
// Kept free inside the arena's edge: a half size of 24 clamps x and z to 22.5 either way.
constexpr float kWallMargin = 1.5f;  // [Units: wu]
constexpr int kMostSeconds = 86'400; // a day: more than any stored best can honestly be
constexpr int kMostKills = 10'000'000;
} // namespace

void HordeDirector::Update() {
    if (_ended) {
        return;
    }
    // The level ends only with the player: the game is over, or the player has fallen.
    const GameManager* manager = GameManager::Instance();
    const PlayerController* player = PlayerController::Instance();
    // Has to come before the Playing test below, which would otherwise return first once the game
    // is over and leave the run without its end.
    if ((manager != nullptr && manager->CurrentState() == GameState::GameOver) ||
        (player != nullptr && !player->isAlive)) {
        End();
        return;
    }
    if (!GameManager::IsPlaying()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    _seconds += dt;
    CountKills();
    // The countdown starts at 0, so the first wave begins in the first frame of play.
    _untilWave -= dt;
    if (_untilWave <= 0.0f) {
        StartWave();
    }
    SpawnDue(dt);
    ShowProgress();
}

void HordeDirector::StartWave() {
    ++_wave;
    // Added rather than assigned, so a late start is taken off the next wait: at -0.02 with 12 s
    // waves, the next is due in 11.98 s.
    _untilWave += std::max(waveSeconds, 1.0f);
    // Those still waiting from earlier waves count toward the crowd; no more than a crowd waits.
    const int size =
        static_cast<int>(std::round(firstWave * std::pow(waveGrowth, static_cast<float>(_wave - 1))));
    // With the defaults wave 1 brings 6 enemies, wave 2 brings 7.5 rounded to 8, and wave 3 brings
    // 9.375 rounded to 9. With 395 still waiting and a limit of 400, a wave of 8 leaves 400
    // waiting, not 403.
    _toSpawn = std::min(_toSpawn + size, maxAlive);
    // Spreads all that wait over spawnSeconds: 6 in 3 s come 0.5 s apart. The test avoids a
    // division by zero when none wait.
    _spawnEvery = _toSpawn > 0 ? std::max(spawnSeconds, 0.0f) / static_cast<float>(_toSpawn) : 0.0f;
    _untilSpawn = 0.0f;
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("hordeWave", {{"wave", _wave}, {"size", _toSpawn}, {"alive", alive()}});
    }
}

// A wave's enemies come over `spawnSeconds`, never more than `maxAlive` about at once: the rest wait.
void HordeDirector::SpawnDue(float dt) {
    _untilSpawn -= dt;
    // A long frame may owe several enemies: with 0.5 s spacing and _untilSpawn at -0.7, one comes
    // out and leaves -0.2, then a second leaves 0.3.
    while (_toSpawn > 0 && _untilSpawn <= 0.0f && alive() < maxAlive) {
        // False means no player, no template or no usable enemy, so the number waiting is kept for
        // a later frame.
        if (!SpawnOne()) {
            return;
        }
        --_toSpawn;
        _untilSpawn += _spawnEvery;
    }
    // Time spent at the crowd limit is not saved up; without this floor, a long wait there would
    // end in a burst as soon as enemies fell.
    _untilSpawn = std::max(_untilSpawn, 0.0f);
}

bool HordeDirector::SpawnOne() {
    const PlayerController* player = PlayerController::Instance();
    // Without a ranged template the share is ignored and each enemy is a melee one.
    const bool ranged = rangedTemplate && engine::Random::Value() < rangedShare;
    const Hittable* original = ranged ? rangedTemplate.get() : meleeTemplate.get();
    if (player == nullptr || original == nullptr) {
        return false;
    }
    const engine::Vec3 around = player->transform().position();
    const float edge = std::max(arenaHalfSize - kWallMargin, 0.0f);
    for (int attempt = 0; attempt < kSpawnAttempts; ++attempt) {
        const float angle = engine::Random::Range(0.0f, 6.2831853f);
        // A far bound set below spawnNear is raised to it, so the range never runs backwards.
        const float distance = engine::Random::Range(spawnNear, std::max(spawnNear, spawnFar));
        const engine::Vec3 wanted(std::clamp(around.x + distance * std::cos(angle), -edge, edge), around.y,
                                  std::clamp(around.z + distance * std::sin(angle), -edge, edge));
        const std::optional<engine::Vec3> at = engine::Navigation::SamplePosition(wanted, kOnMesh);
        // Clamping to the arena can pull a point back toward the player: with the player at x =
        // 20, a distance of 12 along x asks for 32 and gets 22.5, only 2.5 away. Points nearer
        // than half of spawnNear, 6 by default, are dropped and a new angle is drawn.
        if (!at || glm::distance(*at, around) < 0.5f * spawnNear) {
            continue;
        }
        engine::SceneObject* copy =
            gameObject().world().Instantiate(original->gameObject(), *at, engine::math::Identity(), nullptr);
        auto* enemy = copy != nullptr ? copy->GetComponent<EnemyBase>() : nullptr;
        if (enemy == nullptr) {
            return false;
        }
        // Tougher wave by wave, so that a strong build still meets its end.
        enemy->maxHealth = static_cast<int>(std::round(
            static_cast<float>(enemy->maxHealth) * (1.0f + healthGrowth * static_cast<float>(_wave - 1))));
        // Growth is applied to the fresh copy and not to the template, so it does not compound:
        // 100 health at 0.05 per wave is 150 in wave 11. Current health follows, so the enemy
        // starts unhurt.
        enemy->currentHealth = enemy->maxHealth;
        // Later waves shake off the frost sooner and hit harder, or a full build would freeze the
        // whole crowd for good.
        const float later = static_cast<float>(_wave - 1);
        // With the defaults wave 11 gets 0.3, and the cap of 0.8 holds from wave 28 on, where 0.03
        // * 27 would give 0.81.
        enemy->freezeResistance =
            std::min(freezeResistanceGrowth * later, std::clamp(mostFreezeResistance, 0.0f, 1.0f));
        // And quicker, up to a point: a crowd that never catches the player is no threat.
        if (auto* walker = dynamic_cast<WalkingEnemy*>(enemy)) {
            // The growth is added to firstDamage, not multiplied by it: at 0.5 with 0.05 per wave,
            // wave 11 reaches the full authored damage.
            walker->hitDamage = static_cast<int>(
                std::round(static_cast<float>(walker->hitDamage) * (firstDamage + damageGrowth * later)));
            // Unlike the walking speed below, this factor has no upper limit.
            walker->attackSpeed *= 1.0f + attackSpeedGrowth * later;
            const float faster =
                std::min(1.0f + speedGrowth * static_cast<float>(_wave - 1), std::max(mostSpeedUp, 1.0f));
            // With the defaults the factor stops growing at 1.5, in wave 26.
            walker->baseSpeed *= faster;
            if (engine::NavMeshAgent* agent = walker->agent.get()) {
                agent->speed = walker->baseSpeed;
            }
        }
        _spawned.emplace_back(enemy);
        return true;
    }
    // Returning true takes this enemy off the waiting number, so a failed search does not hold up
    // the rest of the wave.
    return true; // no room this time; the next one tries again
}

// An enemy leaves the list in the same pass that counts its death, so no kill is counted twice.
// Forced deaths leave without adding one.
void HordeDirector::CountKills() {
    std::erase_if(_spawned, [this](const engine::Ref<EnemyBase>& ref) {
        const EnemyBase* enemy = ref.get();
        if (enemy == nullptr) {
            return true; // gone without dying: not a kill
        }
        if (!enemy->isAlive) {
            _kills += enemy->forcedDie ? 0 : 1;
            return true;
        }
        return false;
    });
}

std::string HordeDirector::Clock(float seconds) {
    // Fractions are cut off and minutes are not folded into hours: 125.9 s reads 2:05 and an hour
    // reads 60:00.
    const int whole = static_cast<int>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

void HordeDirector::ShowProgress() {
    engine::Text* text = label.get();
    const int second = static_cast<int>(_seconds);
    // The text is rebuilt only when the second or the kills differ from those last shown; both
    // start at -1, so the first call writes it.
    if (text == nullptr || (second == _shownSecond && _kills == _shownKills)) {
        return;
    }
    _shownSecond = second;
    _shownKills = _kills;
    text->text =
        Clock(_seconds) + "   Wave " + std::to_string(_wave) + "   " + std::to_string(_kills) + " kills";
}

void HordeDirector::End() {
    if (_ended) {
        return;
    }
    _ended = true;
    // Takes in enemies that died since the last count, so they still belong to this run's result.
    CountKills();
    auto& store = gameObject().world().GetService<engine::KeyValueStore>();
    const int seconds = static_cast<int>(_seconds);
    const int bestSeconds = std::max(store.GetInt(kBestSecondsKey, 0, 0, kMostSeconds), seconds);
    const int bestKills = std::max(store.GetInt(kBestKillsKey, 0, 0, kMostKills), _kills);
    store.SetInt(kBestSecondsKey, bestSeconds);
    store.SetInt(kBestKillsKey, bestKills);
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("hordeEnd",
                            {{"seconds", std::round(static_cast<double>(_seconds) * 100.0) / 100.0},
                             {"kills", _kills},
                             {"wave", _wave},
                             {"bestSeconds", bestSeconds},
                             {"bestKills", bestKills}});
    }
    // This text stays, because Update returns before ShowProgress once _ended is set.
    if (engine::Text* text = label.get()) {
        text->text = "Survived " + Clock(_seconds) + ", " + std::to_string(_kills) + " kills\nBest " +
                     Clock(static_cast<float>(bestSeconds)) + ", " + std::to_string(bestKills) + " kills";
    }
}

void HordeDirector::Describe(engine::TypeBuilder& t) {
    t.Field("meleeTemplate", &HordeDirector::meleeTemplate);
    t.Field("rangedTemplate", &HordeDirector::rangedTemplate);
    t.Field("rangedShare", &HordeDirector::rangedShare).InRange(0, 1);
    t.Field("firstWave", &HordeDirector::firstWave).AtLeast(1).AtMost(1000).Unit("enemies");
    t.Field("waveGrowth", &HordeDirector::waveGrowth).AtLeast(1).AtMost(4);
    t.Field("waveSeconds", &HordeDirector::waveSeconds).AtLeast(1).AtMost(600).Unit("s");
    t.Field("spawnSeconds", &HordeDirector::spawnSeconds).AtLeast(0).AtMost(600).Unit("s");
    t.Field("healthGrowth", &HordeDirector::healthGrowth).AtLeast(0).AtMost(10).Unit("per wave");
    t.Field("speedGrowth", &HordeDirector::speedGrowth).AtLeast(0).AtMost(10).Unit("per wave");
    t.Field("mostSpeedUp", &HordeDirector::mostSpeedUp).AtLeast(1).AtMost(10);
    t.Field("firstDamage", &HordeDirector::firstDamage).AtLeast(0).AtMost(10);
    t.Field("damageGrowth", &HordeDirector::damageGrowth).AtLeast(0).AtMost(10).Unit("per wave");
    t.Field("freezeResistanceGrowth", &HordeDirector::freezeResistanceGrowth)
        .AtLeast(0)
        .AtMost(1)
        .Unit("per wave");
    t.Field("mostFreezeResistance", &HordeDirector::mostFreezeResistance).InRange(0, 1);
    t.Field("attackSpeedGrowth", &HordeDirector::attackSpeedGrowth).AtLeast(0).AtMost(10).Unit("per wave");
    // The least is 1 because a limit of 0 would keep SpawnDue from letting any enemy out.
    t.Field("maxAlive", &HordeDirector::maxAlive).InRange(1, 5000).Unit("enemies");
    t.Field("spawnNear", &HordeDirector::spawnNear).AtLeast(0).AtMost(1000).Unit("wu");
    t.Field("spawnFar", &HordeDirector::spawnFar).AtLeast(0).AtMost(1000).Unit("wu");
    t.Field("arenaHalfSize", &HordeDirector::arenaHalfSize).AtLeast(1).AtMost(1000).Unit("wu");
    t.Field("label", &HordeDirector::label);
}

} // namespace game
