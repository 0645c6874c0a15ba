#pragma once

#include <string>
#include <vector>

#include "engine/assets/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeBuilder;
}

namespace game {

class EnemySpawner;
class Hittable;

// Plays a level's spawners as a sequence of waves. A spawner marked with wave k makes its copies
// only while wave k runs; a wave is over once its spawners are done and every enemy in play is
// dead, and the next one starts after a breather. On the level's root, beside its LevelController,
// whose win test needs no change: the spawners of a wave not yet played are unfinished.
class WaveController : public engine::Component {
public:
    // Playing time before the first wave, so that play has begun when it comes.
    float leadIn = 1.0f;
    // Playing time between the end of a wave and the start of the next.
    float breather = 3.0f;
    // Shown under the last wave's number when it is a wave of its own kind ("Elite wave").
    std::string finalWaveTitle;
    engine::Ref<engine::EventChannel<>> OnStartGameplay;

    // 0 before the first wave, then the wave in play (or the one just ended, during a breather).
    int CurrentWave() const { return _currentWave; }
    // The highest wave any registered spawner is marked with.
    int WaveCount() const;
    // Whether spawners of `wave` may make copies now; unmarked spawners (wave 0) always may.
    bool Runs(int wave) const;
    bool InBreather() const { return _currentWave > 0 && _cleared && _currentWave < WaveCount(); }
    // The current wave's enemies alive or still to come.
    int EnemiesLeft() const;
    // Times each wave has started since the level was built; the HUD's banner follows it.
    int WaveStarts() const { return _starts; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder& t);

private:
    std::vector<EnemySpawner*> Spawners(int wave) const;
    int EnemiesInPlay() const;
    bool WaveDone() const;
    void StartWave(int wave);
    void OnGameplayStarted();

    int _currentWave = 0;
    bool _cleared = false;
    float _waiting = 0.0f;
    int _starts = 0;
};

} // namespace game
