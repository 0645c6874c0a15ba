#include "game/core/HitFeedback.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Trace.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

#include "tests/game/enemies/EnemyFixture.h"

namespace game::testing {
namespace {

const engine::Color kBodyTint{0.9f, 0.3f, 0.25f, 1.0f};

class HitFeedbackTest : public EnemyFixture {
protected:
    // An enemy with a red body and the feedback component, authored before creation as content would.
    TestEnemy* SpawnWithFeedback(engine::SharedVariable<bool>* setting) {
        auto* material = world().assets().Create<engine::Material>("Enemy Body");
        material->SetColor("_Tint", kBodyTint);
        return Spawn<TestEnemy>({-3, 0, 0}, [&](TestEnemy& e) {
            engine::SceneObject* body = world().CreateStaged("Body", &e.gameObject());
            body->AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
            feedback = e.gameObject().AddComponent<HitFeedback>();
            feedback->body = body;
            feedback->flashTime = 0.1f;
            feedback->hitEffect = "hit";
            feedback->damageNumbersSetting = setting;
        });
    }

    engine::Color BodyTint(TestEnemy& enemy) {
        // front() needs at least one renderer below the enemy; SpawnWithFeedback supplies the one
        // on Body. The tint is read from the renderer's material(), not from the shared material
        // it was given.
        auto* renderer = enemy.gameObject().GetComponentsInChildren<engine::MeshRenderer>().front();
        return renderer->material()->GetColor("_Tint");
    }

    HitFeedback* feedback = nullptr;
};

// The body flashes toward white and comes back after the flash time (0.1 s: 5 frames of 1/50 s).
TEST_F(HitFeedbackTest, AHitFlashesTheBodysTintAndPutsItBack) {
    TestEnemy* enemy = SpawnWithFeedback(nullptr);
    Step();
    enemy->Damage(4);
    // No step lies between the hit and this read, so the flash has to start inside Damage. Green
    // must pass 0.6 and blue 0.55; red is left out because at 0.9 it has no room to rise by 0.3.
    const engine::Color flashed = BodyTint(*enemy);
    EXPECT_GT(flashed.g, kBodyTint.g + 0.3f);
    EXPECT_GT(flashed.b, kBodyTint.b + 0.3f);
    // Seven frames are 0.14 s, past the flash time of 0.1 s, and the tint must then match exactly.
    Step(7);
    EXPECT_EQ(BodyTint(*enemy), kBodyTint);
}

// The effect of the Hittable's registry plays; the number shows only while the setting allows it.
TEST_F(HitFeedbackTest, AHitPlaysTheRegisteredEffectAndShowsItsNumberWhileTheSettingIsOn) {
    auto* setting = world().assets().Create<engine::SharedVariable<bool>>("ShowDamageNumbers");
    std::vector<std::string> popups;
    engine::Trace::SetSink([&](const std::string& event, const nlohmann::json& fields) {
        if (event == "popup") {
            popups.push_back(fields["text"].get<std::string>());
        }
    });
    TestEnemy* enemy = SpawnWithFeedback(setting);
    engine::SceneObject* sparkTemplate = world().CreateTemplate("Spark");
    const engine::ParticleEffect* spark = sparkTemplate->AddComponent<engine::ParticleEffect>();
    // The key has to equal hitEffect in SpawnWithFeedback, or the hit would find no effect to
    // play.
    engine::ParticleEffect* played = enemy->AddEffect("hit", spark);
    ASSERT_NE(played, nullptr);
    Step();

    setting->SetValue(true);
    enemy->Damage(7);
    EXPECT_TRUE(played->isPlaying());
    setting->SetValue(false);
    enemy->Damage(3);
    engine::Trace::SetSink({});
    EXPECT_EQ(popups, std::vector<std::string>{"7"});
}

// Hits closer together than the merge time add up in the number already rising; a later one starts
// its own. Either way the number starts above the health bar.
TEST_F(HitFeedbackTest, HitsInQuickSuccessionAddUpInOneNumber) {
    TestEnemy* enemy = SpawnWithFeedback(nullptr);
    Step();
    const auto numbers = [&] {
        std::vector<std::string> texts;
        for (const engine::TextMesh* text : world().FindObjectsOfType<engine::TextMesh>()) {
            texts.push_back(text->text);
        }
        return texts;
    };
    enemy->Damage(5);
    Step(2);
    enemy->Damage(5);
    enemy->Damage(5);
    Step();
    EXPECT_EQ(numbers(), std::vector<std::string>{"15"});
    Step(static_cast<int>(feedback->numberMergeTime / 0.02f) + 1);
    enemy->Damage(4);
    Step();
    EXPECT_EQ(numbers().size(), 2u);
    EXPECT_EQ(numbers().back(), "4");
    for (const engine::TextMesh* text : world().FindObjectsOfType<engine::TextMesh>()) {
        EXPECT_GT(text->transform().position().y, 2.45f) << "above the bar";
    }
}

} // namespace
} // namespace game::testing
