/*
 * Plays a level's enemy spawners in numbered waves. Update is a small state machine over
 * _currentWave, _cleared and _waiting: it waits out the lead-in, starts wave 1, watches until that
 * wave is done, waits out the breather and starts the next, up to the highest wave number.
 * Spawners and enemies are looked up through LevelController each time, so nothing about them is
 * cached here. The start-of-gameplay event puts the machine back to its beginning.
 */
#include "game/flow/WaveController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "game/enemies/EnemyBase.h"
#include "game/flow/EnemySpawner.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"

namespace game {

void WaveController::Awake() {
    if (engine::EventChannel<>* channel = OnStartGameplay.get()) {
        channel->Register(this, &WaveController::OnGameplayStarted);
    }
}

void WaveController::OnDestroy() {
    if (engine::EventChannel<>* channel = OnStartGameplay.get()) {
        channel->Unregister(this, &WaveController::OnGameplayStarted);
    }
}

// A new attempt plays the waves from the first again, as the spawners count from zero again.
void WaveController::OnGameplayStarted() {
    // Wave 0 means that no wave has started yet, so the next Update in play begins counting the
    // lead-in.
    _currentWave = 0;
    _cleared = false;
    _waiting = 0.0f;
}

int WaveController::WaveCount() const {
    int count = 0;
    if (const LevelController* level = LevelController::Instance()) {
        for (const engine::Ref<EnemySpawner>& spawner : level->_enemySpawners) {
            if (const EnemySpawner* s = spawner.get()) {
                // This is the highest wave number, not the number of different ones: spawners on
                // waves 1 and 3 give 3. The result is 0 when no spawner belongs to a wave, and
                // Update then does nothing.
                count = std::max(count, s->wave);
            }
        }
    }
    return count;
}

// Wave 0 is always allowed to run, beside the numbered waves; a numbered wave runs only from its
// start until it is cleared.
bool WaveController::Runs(int wave) const {
    return wave == 0 || (wave == _currentWave && !_cleared);
}

std::vector<EnemySpawner*> WaveController::Spawners(int wave) const {
    std::vector<EnemySpawner*> found;
    if (const LevelController* level = LevelController::Instance()) {
        for (const engine::Ref<EnemySpawner>& spawner : level->_enemySpawners) {
            if (EnemySpawner* s = spawner.get(); s != nullptr && s->wave == wave) {
                found.push_back(s);
            }
        }
    }
    return found;
}

// Enemies alive in the level: those registered and the copies still in their first half second.
int WaveController::EnemiesInPlay() const {
    std::vector<const Hittable*> alive;
    // The same enemy can be in the level's list and among a spawner's copies, so each one is added
    // once; otherwise it would be counted twice.
    const auto add = [&alive](const Hittable* enemy) {
        if (enemy != nullptr && enemy->isAlive &&
            std::find(alive.begin(), alive.end(), enemy) == alive.end()) {
            alive.push_back(enemy);
        }
    };
    const LevelController* level = LevelController::Instance();
    if (level == nullptr) {
        return 0;
    }
    for (const engine::Ref<EnemyBase>& enemy : level->enemies) {
        add(enemy.get());
    }
    for (const engine::Ref<EnemySpawner>& spawner : level->_enemySpawners) {
        if (const EnemySpawner* s = spawner.get()) {
            for (const engine::Ref<Hittable>& copy : s->Copies()) {
                add(copy.get());
            }
        }
    }
    return static_cast<int>(alive.size());
}

int WaveController::EnemiesLeft() const {
    int left = EnemiesInPlay();
    // During the lead-in _currentWave is 0, and max makes the count look ahead to wave 1: with no
    // enemy alive and 5 copies to come, the result is 5.
    for (const EnemySpawner* spawner : Spawners(std::max(_currentWave, 1))) {
        left += spawner->CopiesLeft();
    }
    return left;
}

bool WaveController::WaveDone() const {
    const std::vector<EnemySpawner*> spawners = Spawners(_currentWave);
    // all_of is true for an empty list, so a wave number without spawners is done as soon as no
    // enemy is alive.
    const bool spawned =
        std::all_of(spawners.begin(), spawners.end(), [](const EnemySpawner* s) { return s->IsFinished(); });
    // Enemies of every origin count, so one left over from a wave 0 spawner also holds the wave
    // open.
    return spawned && EnemiesInPlay() == 0;
}

void WaveController::Update() {
    if (!GameManager::IsPlaying()) {
        return;
    }
    const int count = WaveCount();
    if (count == 0) {
        return;
    }
    if (!_cleared && _currentWave > 0) {
        if (WaveDone()) {
            _cleared = true;
            _waiting = 0.0f;
            if (engine::Trace::Enabled()) {
                engine::Trace::Emit("waveCleared", {{"wave", _currentWave}, {"waves", count}});
            }
        }
        // Leaves even when the wave was cleared just now, so the breather starts counting with the
        // next Update.
        return;
    }
    // Once the last wave is cleared there is nothing more to start.
    if (_currentWave >= count) {
        return;
    }
    _waiting += engine::Time::deltaTime();
    if (_waiting >= (_currentWave == 0 ? leadIn : breather)) {
        StartWave(_currentWave + 1);
    }
}

void WaveController::StartWave(int wave) {
    // Set before the spawners are told, so that Runs(wave) already holds when BeginWave is called.
    _currentWave = wave;
    _cleared = false;
    _waiting = 0.0f;
    ++_starts;
    int enemies = 0;
    for (EnemySpawner* spawner : Spawners(wave)) {
        spawner->BeginWave();
        // Read after BeginWave, so the traced number reflects the spawner as it enters the wave.
        enemies += spawner->CopiesLeft();
    }
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("waveStart", {{"wave", wave}, {"waves", WaveCount()}, {"enemies", enemies}});
    }
}

void WaveController::Describe(engine::TypeBuilder& t) {
    t.Field("leadIn", &WaveController::leadIn).AtLeast(0).AtMost(60).Unit("s");
    t.Field("breather", &WaveController::breather).AtLeast(0).AtMost(60).Unit("s");
    t.Field("finalWaveTitle", &WaveController::finalWaveTitle);
    t.Field("OnStartGameplay", &WaveController::OnStartGameplay);
}

} // namespace game
