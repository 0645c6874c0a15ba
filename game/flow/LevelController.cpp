/*
 * Keeps the lists of a level's enemies and spawners and declares the win when both are used up.
 * Enemies arrive and leave through two static EnemyBase events, heard from Awake to OnDestroy,
 * while spawners add themselves. Start asks the manager for the Playing state, and Update then
 * checks each frame until it calls LevelWin once. A level marked endless never gets that far.
 */
#include "game/flow/LevelController.h"

#include <algorithm>

#include "engine/registry/TypeBuilder.h"
#include "game/enemies/EnemyBase.h"
#include "game/flow/EnemySpawner.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

namespace game {

void LevelController::Awake() {
    // The controller of a freshly built level replaces the one of the level destroyed before it.
    if (!_instance) {
        _instance = this;
    }
    EnemyBase::OnEnemyRegistered.Add(this, &LevelController::EnemyRegistered);
    EnemyBase::OnEnemyRemoved.Add(this, &LevelController::EnemyRemoved);
}

void LevelController::OnDestroy() {
    // The events are static and outlive the level, so both handlers must come off here.
    EnemyBase::OnEnemyRegistered.Remove(this, &LevelController::EnemyRegistered);
    EnemyBase::OnEnemyRemoved.Remove(this, &LevelController::EnemyRemoved);
}

void LevelController::EnemyRegistered(EnemyBase* enemy) {
    // Each subscribed controller hears the static events, so only the current instance takes the
    // enemy in.
    if (Instance() == this) {
        AddEnemy(enemy);
    }
}

void LevelController::EnemyRemoved(EnemyBase* enemy) {
    if (Instance() == this) {
        RemoveEnemy(enemy);
    }
}

void LevelController::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->ChangeGameState(GameState::Playing);
    }
}

void LevelController::Update() {
    if (endless || !AllSpawnersFinished() || AnyEnemyLeft() || triggerWin) {
        return;
    }
    // Set before the call, so later frames do not announce the win again.
    triggerWin = true;
    if (GameManager* manager = GameManager::Instance()) {
        manager->LevelWin();
    }
}

// True for an empty list, so a level without spawners is won as soon as no enemy is left.
bool LevelController::AllSpawnersFinished() const {
    // A spawner destroyed before its level no longer holds the win back.
    return std::all_of(_enemySpawners.begin(), _enemySpawners.end(), [](const engine::Ref<EnemySpawner>& s) {
        return s.get() == nullptr || s->IsFinished();
    });
}

bool LevelController::AnyEnemyLeft() const {
    // An enemy destroyed without dying (a new start of gameplay) stays listed but counts as gone.
    return std::any_of(enemies.begin(), enemies.end(),
                       [](const engine::Ref<EnemyBase>& e) { return e.get() != nullptr; });
}

void LevelController::AddEnemy(EnemyBase* enemy) {
    enemies.emplace_back(enemy);
    enemy->SetXPAmount(xpPerEnemy);
}

void LevelController::RemoveEnemy(EnemyBase* enemyBase) {
    const auto it = std::find_if(enemies.begin(), enemies.end(),
                                 [&](const engine::Ref<EnemyBase>& e) { return e.get() == enemyBase; });
    // An enemy that is not listed is ignored.
    if (it != enemies.end()) {
        enemies.erase(it);
    }
}

void LevelController::AddEnemySpawner(EnemySpawner* enemySpawner) {
    // The list is also a described field, so a spawner may already be in it when its Start runs.
    const bool listed =
        std::any_of(_enemySpawners.begin(), _enemySpawners.end(),
                    [&](const engine::Ref<EnemySpawner>& s) { return s.get() == enemySpawner; });
    if (!listed) {
        _enemySpawners.emplace_back(enemySpawner);
    }
}

void LevelController::Describe(engine::TypeBuilder& t) {
    t.Field("playerController", &LevelController::playerController);
    t.Field("_enemySpawners", &LevelController::_enemySpawners);
    t.Field("enemies", &LevelController::enemies);
    t.Field("xpPerEnemy", &LevelController::xpPerEnemy).Unit("XP");
    t.Field("endless", &LevelController::endless);
}

} // namespace game
