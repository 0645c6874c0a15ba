/*
 * Exercises Hittable together with Timer, DamageSource and the content loader: damage and healing
 * rules, death, burn and other timed effects, and the table of particle effects. The health tests
 * make a TestTarget, call a method and compare the logged events and the health. Those on timing
 * drive the world with Step, where 60 frames make one second. The effect-table tests load
 * templates from JSON and check the instantiated copy. Damage needs the Playing state that
 * CoreFixture sets, so tests change the state where they want hits refused.
 */
#include "game/core/Hittable.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "game/core/DamageSource.h"
#include "game/core/Timer.h"

#include "tests/game/core/CoreFixture.h"
#include "tests/support/LogCapture.h"

namespace game::testing {
namespace {

class HittableTest : public CoreFixture {};

TEST_F(HittableTest, DamageCountsOnlyWhileAliveAndPlaying) {
    // Health, life and game state are set by hand for each case. Damage of 9 against 5 health ends
    // at 0, not -4, yet OnDamage still gets the full 9; a refused hit leaves both the health and
    // the log untouched.
    struct Case {
        const char* name;
        int health;
        int damage;
        GameState state;
        bool alive;
        int expectHealth;
        std::vector<std::string> expectEvents;
    };
    const Case cases[] = {
        {"exactly lethal", 5, 5, GameState::Playing, true, 0, {"damage 5", "die"}},
        {"overkill", 5, 9, GameState::Playing, true, 0, {"damage 9", "die"}},
        {"leaves one", 5, 4, GameState::Playing, true, 1, {"damage 4"}},
        {"zero", 5, 0, GameState::Playing, true, 5, {}},
        {"negative", 5, -3, GameState::Playing, true, 5, {}},
        {"paused", 5, 1, GameState::Paused, true, 5, {}},
        {"initial screen", 5, 1, GameState::InitialScreen, true, 5, {}},
        {"game over", 5, 1, GameState::GameOver, true, 5, {}},
        {"already dead", 5, 1, GameState::Playing, false, 5, {}},
    };
    for (const Case& c : cases) {
        TestTarget* target = MakeTarget(c.name);
        target->currentHealth = c.health;
        target->isAlive = c.alive;
        Manager().ChangeGameState(c.state);
        target->Damage(c.damage);
        EXPECT_EQ(target->currentHealth, c.expectHealth) << c.name;
        EXPECT_EQ(target->events, c.expectEvents) << c.name;
        EXPECT_EQ(target->isAlive, c.alive && c.expectHealth > 0) << c.name;
    }
}

TEST_F(HittableTest, HealNeverKillsAndNeverRevives) {
    // The cap is maxHealth: 90 + 30 becomes 100. There is no floor at zero: 5 - 10 gives -5 and
    // the target stays alive, since Heal does not lead to death. A dead target gains health but
    // stays dead.
    struct Case {
        const char* name;
        int health;
        int heal;
        bool alive;
        int expectHealth;
    };
    const Case cases[] = {
        {"heals", 50, 30, true, 80},
        {"stops at full health", 90, 30, true, 100},
        {"negative heal below zero", 5, -10, true, -5},
        {"dead entity", 0, 40, false, 40},
    };
    for (const Case& c : cases) {
        TestTarget* target = MakeTarget(c.name);
        target->currentHealth = c.health;
        target->isAlive = c.alive;
        target->Heal(c.heal);
        EXPECT_EQ(target->currentHealth, c.expectHealth) << c.name;
        EXPECT_EQ(target->isAlive, c.alive) << c.name;
        EXPECT_EQ(target->events, std::vector<std::string>{"heal"}) << c.name;
    }
}

TEST_F(HittableTest, StartsAtFullHealthAndDiesOnce) {
    TestTarget* target = MakeTarget("target", 5);
    EXPECT_EQ(target->currentHealth, 5);
    target->Damage(5);
    target->Heal(3);
    target->Damage(5);
    EXPECT_EQ(target->events, (std::vector<std::string>{"damage 5", "die", "heal"}));
    EXPECT_EQ(target->currentHealth, 3);
}

// Records the direction as the virtual Damage sees it.
class DirectionProbe : public TestTarget {
public:
    using Hittable::Damage;
    engine::Vec3 seen{0.0f};
    void Damage(int damageValue) override {
        seen = lastDamageDirection;
        TestTarget::Damage(damageValue);
    }
};

TEST_F(HittableTest, DirectedDamageStoresTheDirectionBeforeTheDamageRule) {
    // The two-argument calls work on a DirectionProbe because of its using-declaration; its
    // override of Damage(int) would otherwise hide that overload.
    auto* target = MakeTarget<DirectionProbe>("target");
    target->Damage(0, engine::Vec3(1.0f, 0.0f, 0.0f)); // stored even when the damage is refused
    EXPECT_EQ(target->seen, engine::Vec3(1.0f, 0.0f, 0.0f));
    target->Damage(2, engine::Vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(target->seen, engine::Vec3(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(target->currentHealth, 98);
}

TEST_F(HittableTest, DeathDisablesTheColliderAndTellsSubscribers) {
    struct Case {
        const char* name;
        bool assigned; // otherwise the collider on the same object is found
    };
    for (const Case c : {Case{"found on the object", false}, Case{"assigned elsewhere", true}}) {
        TestTarget* target = MakeTarget(c.name, 1);
        // The collider is added after MakeTarget has activated the target, so the search for it
        // has to come later than activation.
        engine::Collider* own = target->gameObject().AddComponent<engine::Collider>();
        engine::Collider* other = world().CreateObject("hitbox")->AddComponent<engine::Collider>();
        engine::Collider* expected = c.assigned ? other : own;
        if (c.assigned) {
            target->collider = other;
        }
        std::vector<Hittable*> died;
        target->OnDieEvent.Add(&died, [&died](Hittable* h) { died.push_back(h); });
        target->Damage(1);
        EXPECT_FALSE(expected->enabled()) << c.name;
        EXPECT_TRUE((c.assigned ? own : other)->enabled()) << c.name;
        EXPECT_EQ(target->collider.get(), expected) << c.name;
        EXPECT_EQ(died, std::vector<Hittable*>{target}) << c.name;
    }
}

TEST_F(HittableTest, TracesDamageAndDeath) {
    std::vector<std::pair<std::string, nlohmann::json>> events;
    engine::Trace::SetSink(
        [&](const std::string& event, const nlohmann::json& fields) { events.emplace_back(event, fields); });
    TestTarget* target = MakeTarget("grunt", 5);
    {
        // Each DamageSource applies until its scope ends. Inside the block two are open; after it
        // none is, so the later hit is traced as "other".
        const DamageSource dash("dash");
        const DamageSource bolt("Electric Bolt"); // the innermost names the source
        target->Damage(3);
    }
    target->Damage(0);
    target->Damage(4);
    engine::Trace::SetSink(nullptr);

    using nlohmann::json;
    const std::vector<std::pair<std::string, json>> expected = {
        {"damage", {{"target", "grunt"}, {"amount", 3}, {"health", 2}, {"source", "Electric Bolt"}}},
        {"damage", {{"target", "grunt"}, {"amount", 4}, {"health", 0}, {"source", "other"}}},
        {"death", {{"target", "grunt"}}},
    };
    EXPECT_EQ(events, expected);
}

TEST_F(HittableTest, ARepeatedEffectRestartsTheOneInForceWithTheLongerDuration) {
    TestTarget* enemy = MakeTarget("enemy");
    Timer* first = Timer::CreateEffectTimer(enemy, 2.0f, "Freeze");
    int firstCompletions = 0;
    first->OnComplete.Add(&firstCompletions, [&] { ++firstCompletions; });
    Step(60);

    // One second of the first freeze has gone. The longer duration wins, 2 s against 0.5 s, and
    // its clock goes back to 0, so it now ends 2 s from here rather than 1 s.
    Timer* second = Timer::CreateEffectTimer(enemy, 0.5f, "Freeze");
    int secondCompletions = 0;
    second->OnComplete.Add(&secondCompletions, [&] { ++secondCompletions; });
    EXPECT_TRUE(second->hasBegunDestroy) << "the newcomer is dead on return";
    EXPECT_EQ(enemy->GetTimer("Freeze"), first);
    EXPECT_EQ(first->duration, 2.0f);
    EXPECT_EQ(first->elapsedTime, 0.0f);

    Step(115); // 1.92 s after the second freeze: the first would have ended at 2 s without it
    EXPECT_EQ(firstCompletions, 0);
    Step(10);
    EXPECT_EQ(firstCompletions, 1);
    EXPECT_EQ(secondCompletions, 0);
}

TEST_F(HittableTest, ASecondBurnExtendsTheFirstAndKeepsItsTicks) {
    TestTarget* enemy = MakeTarget("enemy", 1000);
    engine::ParticleEffect* fx = world().CreateObject("burnFX")->AddComponent<engine::ParticleEffect>();
    enemy->burnFX = fx;

    enemy->Burn(3, 1.0f, 10.0f);
    EXPECT_TRUE(fx->isPlaying());
    Step(300);
    const std::size_t ticksBefore = enemy->damages.size();
    EXPECT_EQ(ticksBefore, 4u); // more than 1 s apart: frames 61, 122, 183, 244

    // The second burn's damage of 8, its 0.5 s interval and its 4 s are all dropped; what it does
    // is restart the 10 s burn in force.
    enemy->Burn(8, 0.5f, 4.0f);
    Step(595); // 9.9 s after the second burn
    EXPECT_TRUE(fx->isPlaying());
    Step(12);
    EXPECT_FALSE(fx->isPlaying());
    for (const auto& [frame, amount] : enemy->damages) {
        EXPECT_EQ(amount, 3) << "frame " << frame;
    }
    // The restart also sets the tick clock back. Counted from the second burn, nine ticks take 549
    // frames and a tenth would need 610, past the end of the burn. Had the clock run on from the
    // tick at frame 244, there would be ten.
    EXPECT_EQ(enemy->damages.size(), ticksBefore + 9); // 10 s more at one tick per 61 frames
    EXPECT_EQ(enemy->currentHealth, 1000 - 3 * 13);
}

TEST_F(HittableTest, DamageOverTimeTicksByTheTimerAndObeysTheDamageRule) {
    struct Case {
        const char* name;
        int pauseFrom; // frames [pauseFrom, pauseTo) are played Paused; 0 for none
        int pauseTo;
        std::vector<long long> tickFrames;
    };
    const Case cases[] = {
        {"playing throughout", 0, 0, {16, 32, 48}},
        {"paused across the second tick", 20, 40, {16, 48}},
    };
    for (const Case& c : cases) {
        TestTarget* target = MakeTarget(c.name);
        const long long start = Frame();
        long long completedAt = 0;
        // 0.25 s is 15 frames, passed on the 16th, hence ticks at 16, 32 and 48. The next would be
        // at 64, after the effect has ended.
        target->DamageOverTime(2, 0.25f, 1.0f, [&] { completedAt = engine::Time::frameCount() - start; });
        for (int frame = 1; frame <= 70; ++frame) {
            // Pausing refuses the hit but does not hold the timer: the tick at 32 is lost, not
            // postponed, and completion comes on the same frame as without a pause. With both
            // bounds at 0 the condition is never true, so that case plays on throughout.
            Manager().ChangeGameState(frame >= c.pauseFrom && frame < c.pauseTo ? GameState::Paused
                                                                                : GameState::Playing);
            Step();
        }
        std::vector<long long> ticks;
        for (const auto& [frame, amount] : target->damages) {
            ticks.push_back(frame - start);
            EXPECT_EQ(amount, 2);
        }
        EXPECT_EQ(ticks, c.tickFrames) << c.name;
        EXPECT_EQ(completedAt, 62) << c.name;
    }
}

TEST_F(HittableTest, AnEndedTimerCountsUntilItsObjectIsGone) {
    TestTarget* enemy = MakeTarget("enemy");
    Timer::CreateEffectTimer(enemy, 0.0f, "KnockBack");
    Step(); // a zero duration ends on the first update
    // The name still finds the ended timer, because its object is destroyed a moment later.
    // Finding an entry therefore does not mean the effect is in force; hasBegunDestroy or
    // powersTimers tells that.
    ASSERT_NE(enemy->GetTimer("KnockBack"), nullptr);
    EXPECT_TRUE(enemy->GetTimer("KnockBack")->hasBegunDestroy);
    EXPECT_FALSE(enemy->powersTimers.ContainsKey("KnockBack")) << "a Power timer leaves the power timers";
    Step(5);
    EXPECT_TRUE(enemy->HasTimer("KnockBack"));
    Step(); // 0.1 s after it ended
    EXPECT_FALSE(enemy->HasTimer("KnockBack"));
    EXPECT_EQ(enemy->GetTimer("KnockBack"), nullptr);
}

TEST_F(HittableTest, DeathDestroysTimersSilentlyAndANewTimerReplacesTheStaleEntry) {
    TestTarget* enemy = MakeTarget("enemy", 1);
    Timer* freeze = Timer::CreateEffectTimer(enemy, 5.0f, "Freeze");
    int callbacks = 0;
    freeze->OnComplete.Add(&callbacks, [&] { ++callbacks; });
    freeze->OnDestroyEvent.Add(&callbacks, [&] { ++callbacks; });
    Step();
    // Death destroys the timer without running OnComplete or OnDestroyEvent. After the next step
    // freeze points to a destroyed timer, so it is not used again.
    enemy->Damage(1);
    Step();
    EXPECT_FALSE(enemy->HasTimer("Freeze"));
    EXPECT_EQ(callbacks, 0);

    // The old "Freeze" entry has no live timer behind it any more, so this one takes its place
    // instead of being folded into it and destroyed.
    Timer* again = Timer::CreateEffectTimer(enemy, 1.0f, "Freeze");
    EXPECT_FALSE(again->hasBegunDestroy) << "a stale entry must not extend a dead timer";
    EXPECT_EQ(enemy->GetTimer("Freeze"), again);
}

TEST_F(HittableTest, UpdateAllTimersWalksTheEntriesAsTheyWereAtItsStart) {
    TestTarget* owner = MakeTarget("owner");
    owner->advanceTimers = false;
    Timer* a = Timer::CreateTimer(owner, 10.0f, "a");
    Timer* b = Timer::CreateTimer(owner, 10.0f, "b");
    owner->AddTimer(a);
    owner->AddTimer(b);
    Timer* late = nullptr;
    // The nested walk calls this handler again. late is set before that walk begins, so the second
    // call returns here instead of recursing without end.
    a->OnStep.Add(owner, [&](float) {
        if (late != nullptr) {
            return;
        }
        owner->RemoveTimer(b);
        late = Timer::CreateTimer(owner, 10.0f, "late");
        owner->AddTimer(late);
        owner->UpdateAllTimers(); // re-entrant walk over {a, late}
    });
    // Gives the frame its delta of 1/60 s. The timers do not move yet, because advanceTimers is
    // off.
    Step();
    owner->UpdateAllTimers();

    const float dt = 1.0f / 60.0f;
    // The outer walk covers a and b, the nested one a and late. So a advances twice, b once
    // although it was already removed, and late once.
    EXPECT_FLOAT_EQ(a->elapsedTime, 2 * dt);
    EXPECT_FLOAT_EQ(b->elapsedTime, dt) << "removed during the walk, still updated in it";
    EXPECT_FLOAT_EQ(late->elapsedTime, dt) << "added during the walk: updated by the nested walk only";
    EXPECT_FALSE(owner->HasTimer("b"));

    owner->UpdateAllTimers();
    EXPECT_FLOAT_EQ(b->elapsedTime, dt);
    EXPECT_FLOAT_EQ(late->elapsedTime, 2 * dt);
}

// The effect paths and FXParent begin with the template's own name, and both have to lead into the
// copy once the template is instantiated.
constexpr const char* kGrunt = R"({"name": "Grunt", "components": [{"type": "Hittable", "maxHealth": 7,
    "FXParent": "Grunt/FX", "EffectDict": {"hit": "Grunt/Hit", "aura": "Grunt/FX/Aura"}}],
  "children": [{"name": "Hit", "components": [{"type": "ParticleEffect"}]},
               {"name": "FX", "position": [0, 2, 0],
                "children": [{"name": "Aura", "components": [{"type": "ParticleEffect"}]}]}]})";
constexpr const char* kSpark =
    R"({"name": "Spark", "position": [0, 1, 0], "scale": [2, 2, 2], "components": [{"type": "ParticleEffect"}]})";

// Gives each template a document path of its own and loads them in one call. The report is filled
// in on success too, if a pointer is given.
bool LoadTemplates(engine::World& world, std::vector<std::string> templates, std::string* report = nullptr) {
    std::vector<engine::ContentLoader::Document> docs;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        docs.push_back({"templates/t" + std::to_string(i) + ".json",
                        engine::ContentLoader::DocumentKind::Template, std::move(templates[i])});
    }
    engine::ContentLoader loader(world);
    const bool loaded = loader.LoadDocuments(std::move(docs));
    if (report != nullptr) {
        *report = loader.ErrorReport();
    }
    return loaded;
}

TEST_F(HittableTest, AuthoredEffectsFollowTheCopyAndAddedEffectsTakeFreeKeysOnly) {
    std::string report;
    ASSERT_TRUE(LoadTemplates(world(), {kGrunt, kSpark}, &report)) << report;
    engine::SceneObject* grunt =
        world().Instantiate(*world().FindTemplate("Grunt"), engine::Vec3(5.0f, 0.0f, 0.0f));
    auto* hittable = grunt->GetComponent<Hittable>();
    ASSERT_NE(hittable, nullptr);
    EXPECT_EQ(hittable->currentHealth, 7);

    auto* hit = grunt->transform().Find("Hit")->gameObject().GetComponent<engine::ParticleEffect>();
    auto* aura = grunt->transform().Find("FX/Aura")->gameObject().GetComponent<engine::ParticleEffect>();
    hittable->TriggerEffect("hit");
    hittable->TriggerEffect("aura");
    EXPECT_TRUE(hit->isPlaying()) << "the copy's entries must point into the copy";
    EXPECT_TRUE(aura->isPlaying());
    EXPECT_FALSE(world()
                     .FindTemplate("Grunt")
                     ->transform()
                     .Find("Hit")
                     ->gameObject()
                     .GetComponent<engine::ParticleEffect>()
                     ->isPlaying());
    hittable->StopEffect("hit");
    EXPECT_FALSE(hit->isPlaying());

    const auto* spark = world().FindTemplate("Spark")->GetComponent<engine::ParticleEffect>();
    // AddEffect places a copy under FXParent, here the FX child, and keeps the template's local
    // position and scale. A key already in use gives null.
    engine::ParticleEffect* added = hittable->AddEffect("spark", spark);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, spark);
    EXPECT_EQ(added->transform().parent(), grunt->transform().Find("FX"));
    EXPECT_EQ(added->transform().localScale(), engine::Vec3(2.0f));
    EXPECT_EQ(added->transform().localPosition(), engine::Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(hittable->AddEffect("spark", spark), nullptr);
    EXPECT_EQ(hittable->AddEffect("hit", spark), nullptr) << "authored keys are taken too";
    hittable->TriggerEffect("spark");
    EXPECT_TRUE(added->isPlaying());

    // Unlike a plain pointer, a Ref can be tested after its object is destroyed. The test looks at
    // it after a step, once the removal has taken effect.
    const engine::Ref<engine::ParticleEffect> addedRef(added);
    hittable->RemoveEffect("spark");
    hittable->RemoveEffect("spark"); // a missing key is no fault here
    Step();
    EXPECT_FALSE(addedRef);
    EXPECT_NE(hittable->AddEffect("spark", spark), nullptr) << "a removed key is free again";
}

TEST_F(HittableTest, MissingEffectKeysAreLoggedAsErrors) {
    TestTarget* target = MakeTarget("target");
    using Operation = void (Hittable::*)(const std::string&);
    // A new LogCapture per round keeps the count at one message each. StopEffect reports a missing
    // key with the same text as TriggerEffect.
    for (const Operation operation : {&Hittable::TriggerEffect, &Hittable::StopEffect}) {
        ::test::LogCapture log;
        (target->*operation)("ghost");
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.Messages()[0].message, "[Trigger Effect] Missing key ghost");
    }
}

TEST_F(HittableTest, AnEffectTableThatIsNotAnObjectIsRefusedAtLoad) {
    std::string report;
    // A list where a table of names to paths is needed must fail the load and name the field in
    // the report, rather than leave the table empty.
    EXPECT_FALSE(LoadTemplates(
        world(), {R"({"name": "Bad", "components": [{"type": "Hittable", "EffectDict": ["hit"]}]})"},
        &report));
    EXPECT_NE(report.find("EffectDict"), std::string::npos) << report;
}

} // namespace
} // namespace game::testing
