#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/MeleeEnemy.h"
#include "game/enemies/RangedEnemy.h"

#include "tests/game/player/PlayerFixture.h"

namespace game::testing {

// An enemy that advances its timers every frame, as the walking enemies do while Playing.
class TestEnemy : public EnemyBase {
public:
    using EnemyBase::anim;
    using EnemyBase::enemyMaterials;
    using EnemyBase::freezeFX;
    using EnemyBase::Player;
    using EnemyBase::stunIdentifiers;

    void Update() override { UpdateAllTimers(); }
};

class TestMelee : public MeleeEnemy {
public:
    using EnemyBase::anim;
};

class TestRanged : public RangedEnemy {
public:
    using EnemyBase::anim;
};

// The player's arena (frames of 1/50 s) with a trace recorder: how many of each event came.
class EnemyFixture : public PlayerFixture {
protected:
    EnemyFixture() {
        engine::Trace::SetSink([this](const std::string& event, const nlohmann::json&) { ++events[event]; });
    }
    ~EnemyFixture() override { engine::Trace::SetSink({}); }

    // An enemy object staged at `position`, with an animator as `anim`; `setup` authors it before
    // creation runs, as content would.
    template <class T, class Setup>
    T* Spawn(const engine::Vec3& position, Setup setup, const char* name = "Enemy") {
        engine::SceneObject* object = world().CreateStaged(name);
        object->transform().setLocalPosition(position);
        T* enemy = object->AddComponent<T>();
        enemy->anim = object->AddComponent<engine::Animator>();
        setup(*enemy);
        world().Activate(*object);
        return enemy;
    }
    template <class T> T* Spawn(const engine::Vec3& position) {
        return Spawn<T>(position, [](T&) {});
    }

    // Steps frame by frame until `counter` grows; the frames taken, or -1 after `limit` frames.
    template <class Counter> int FramesUntilIncrease(Counter counter, int limit = 400) {
        const int before = counter();
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (counter() > before) {
                return frame;
            }
        }
        return -1;
    }

    std::map<std::string, int> events;
};

inline std::vector<std::string> Sorted(std::vector<std::string> values) {
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace game::testing
