#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Text;
class TypeBuilder;
} // namespace engine

namespace game {

class EnemyBase;
class Hittable;

// The endless level's waves: every `waveSeconds` of play a wave arrives around the player, each
// `waveGrowth` times the one before and a little tougher, while no more than `maxAlive` enemies are
// about at once; it goes on until the player falls. It keeps the time survived and the kills on
// `label`, and at the end stores the best of both and shows them with the run's.
class HordeDirector : public engine::Component {
public:
    static constexpr const char* kBestSecondsKey = "HordeBestSeconds";
    static constexpr const char* kBestKillsKey = "HordeBestKills";

    engine::Ref<Hittable> meleeTemplate;
    engine::Ref<Hittable> rangedTemplate;
    float rangedShare = 0.2f;
    float firstWave = 6.0f;
    float waveGrowth = 1.25f;
    float waveSeconds = 12.0f;
    float spawnSeconds = 3.0f;
    float healthGrowth = 0.05f;
    float speedGrowth = 0.02f;
    float mostSpeedUp = 1.5f;
    float firstDamage = 1.0f; // the share of its authored damage a first-wave enemy deals
    float damageGrowth = 0.05f;
    float attackSpeedGrowth = 0.03f;
    float freezeResistanceGrowth = 0.03f;
    float mostFreezeResistance = 0.8f;
    int maxAlive = 400;
    float spawnNear = 12.0f;
    float spawnFar = 20.0f;
    float arenaHalfSize = 24.0f;
    engine::Ref<engine::Text> label;

    void Update() override;

    float secondsSurvived() const { return _seconds; }
    int kills() const { return _kills; }
    int wave() const { return _wave; }
    int alive() const { return static_cast<int>(_spawned.size()); }
    bool ended() const { return _ended; }

    static void Describe(engine::TypeBuilder& t);

private:
    void StartWave();
    void SpawnDue(float dt);
    bool SpawnOne();
    void CountKills();
    void ShowProgress();
    void End();
    static std::string Clock(float seconds);

    float _seconds = 0.0f;
    float _untilWave = 0.0f;
    int _wave = 0;
    int _toSpawn = 0;
    float _spawnEvery = 0.0f;
    float _untilSpawn = 0.0f;
    int _kills = 0;
    int _shownSecond = -1;
    int _shownKills = -1;
    bool _ended = false;
    std::vector<engine::Ref<EnemyBase>> _spawned;
};

} // namespace game
