// The enemies a level places by hand behave like the ones its spawners make, on every level of the
// shipped set that places any: the pause menu's damage-numbers switch reaches them, a burn shows on them, and
// they carry every part their spawned kind carries (a part added to one and forgotten on the other is how
// these went missing before).
#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/SharedVariable.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "game/enemies/Dummy.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/MeleeEnemy.h"
#include "game/flow/GameManager.h"

#include "app/GameSession.h"
#include "tests/support/EventLog.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class PlacedEnemiesTest : public ::testing::TestWithParam<int> {
protected:
    // Loads the level, keeps the enemies it placed (the only ones there on the first frame; the
    // training dummy is no enemy of this kind) and steps past the start grant's choice into play.
    void SetUp() override {
        app::SimulationOptions options;
        options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
        options.level = GetParam();
        options.choose = "first";
        std::ostringstream err;
        session = app::GameSession::Load(options, err);
        ASSERT_NE(session, nullptr) << err.str();
        session->Step(kDt);
        for (game::EnemyBase* enemy : session->world().FindObjectsOfType<game::EnemyBase>()) {
            if (dynamic_cast<game::Dummy*>(enemy) == nullptr) {
                placed.emplace_back(enemy);
            }
        }
        ASSERT_FALSE(placed.empty());
        // Play is asked for on the first frame; the start of gameplay follows and waits for a card.
        for (int frame = 0; frame < 20 * 60 && !(log.Has("choose") && game::GameManager::IsPlaying());
             ++frame) {
            session->Step(kDt);
        }
        ASSERT_TRUE(game::GameManager::IsPlaying());
    }
    void StepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            session->Step(kDt);
        }
    }
    void Tap(const std::string& path) {
        engine::SceneObject* object = session->world().Find(path);
        ASSERT_NE(object, nullptr) << path;
        engine::Button* button = object->GetComponent<engine::Button>();
        ASSERT_TRUE(button != nullptr && button->IsInteractable()) << path;
        button->Click();
    }
    int PopupsWhenEachIsHit() {
        const std::size_t before = log.Named("popup").size();
        for (const auto& enemy : placed) {
            enemy->Damage(1);
        }
        return static_cast<int>(log.Named("popup").size() - before);
    }

    test::EventLog log;
    std::unique_ptr<app::GameSession> session;
    std::vector<engine::Ref<game::EnemyBase>> placed;
};

TEST_P(PlacedEnemiesTest, ThePauseMenuSwitchTurnsTheirDamageNumbersOffAndOn) {
    const auto* setting = session->world().assets().Find<engine::SharedVariable<bool>>("ShowDamageNumbers");
    ASSERT_NE(setting, nullptr);
    ASSERT_TRUE(setting->Value());
    Tap("Shell UI/Pause Button");
    StepSeconds(1.0f); // the menu fades in, in real time
    const std::string toggle = "Shell UI/Pause Menu/Card/Damage Numbers Toggle";
    Tap(toggle);
    ASSERT_FALSE(setting->Value());
    EXPECT_EQ(PopupsWhenEachIsHit(), 0);
    Tap(toggle);
    EXPECT_EQ(PopupsWhenEachIsHit(), static_cast<int>(placed.size()));
}

TEST_P(PlacedEnemiesTest, ABurnShowsOnEachOfThem) {
    for (const auto& ref : placed) {
        game::EnemyBase* enemy = ref.get();
        ASSERT_NE(enemy, nullptr);
        SCOPED_TRACE(enemy->gameObject().name());
        const auto effects = enemy->gameObject().GetComponentsInChildren<engine::ParticleEffect>();
        const auto playing = [&effects] {
            return std::count_if(effects.begin(), effects.end(),
                                 [](const engine::ParticleEffect* fx) { return fx->isPlaying(); });
        };
        const auto before = playing();
        enemy->Burn(1, 0.5f, 2.0f);
        EXPECT_EQ(playing(), before + 1);
    }
}

// The parts of an object tree as (path, component type) pairs, paths relative to its root.
std::set<std::pair<std::string, std::type_index>> Parts(const engine::SceneObject& root) {
    std::set<std::pair<std::string, std::type_index>> parts;
    const auto walk = [&parts](const auto& self, const engine::SceneObject& object,
                               const std::string& path) -> void {
        for (const auto& component : object.components()) {
            parts.emplace(path, std::type_index(typeid(*component)));
        }
        for (const engine::Transform* child : object.transform().children()) {
            self(self, child->gameObject(), path + "/" + child->gameObject().name());
        }
    };
    walk(walk, root, "");
    return parts;
}

TEST_P(PlacedEnemiesTest, EachCarriesEveryPartOfItsSpawnedKind) {
    for (const auto& ref : placed) {
        const game::EnemyBase* enemy = ref.get();
        ASSERT_NE(enemy, nullptr);
        SCOPED_TRACE(enemy->gameObject().name());
        const bool melee = dynamic_cast<const game::MeleeEnemy*>(enemy) != nullptr;
        const engine::SceneObject* kind =
            session->world().FindTemplate(melee ? "Melee Enemy" : "Ranged Enemy");
        ASSERT_NE(kind, nullptr);
        const auto own = Parts(enemy->gameObject());
        for (const auto& part : Parts(*kind)) {
            EXPECT_TRUE(own.count(part) == 1)
                << "missing " << part.second.name() << " at '" << part.first << "'";
        }
    }
}

// The levels that place enemies by hand: the training ground and Stone Court (the others spawn all).
INSTANTIATE_TEST_SUITE_P(EveryLevel, PlacedEnemiesTest, ::testing::Values(0, 1));

} // namespace
