/*
 * Supplies the power content used by the power tests and a fixture that has it loaded into the
 * player's arena. PowerDocuments turns the template and asset texts into loader documents, either
 * as they stand or with asset text the caller has changed. The fixture loads them in its
 * constructor and records trace events from then on; a test gives the player a power with Take,
 * places enemies with Foe, turns the player with Face and reads what happened through Events.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/powers/Power.h"

#include "tests/game/enemies/EnemyFixture.h"

namespace game::testing {

// Beams, marks, trails, bursts and fists as the powers' templates, with the three powers authored
// the way the game's content authors them.
inline constexpr const char* kPowerTemplates[] = {
    R"({"name": "Test Beam", "components": [{"type": "LineRenderer", "width": 0.1}]})",
    R"({"name": "Test Lethal Beam", "components": [{"type": "LineRenderer", "width": 0.2}]})",
    R"({"name": "Test Mark", "components": [{"type": "ParticleEffect"}]})",
    R"({"name": "Test Lethal Mark", "components": [{"type": "ParticleEffect"}]})",
    R"({"name": "Test Trail", "components": [{"type": "ParticleEffect"}]})",
    R"({"name": "Test Burst", "components": [{"type": "ParticleEffect"}]})",
    R"({"name": "Test Surge Trail", "components": [{"type": "ParticleEffect"}]})",
    R"({"name": "Test Surge Burst", "components": [{"type": "ParticleEffect"}]})",
    R"({"name": "Test Fist", "components": [
        {"type": "Rigidbody", "useGravity": false},
        {"type": "SphereCollider", "radius": 0.4, "isTrigger": true},
        {"type": "FistsProjectile", "rb": "Test Fist", "orbit": true, "automaticDestroy": false,
         "hitFX": "Test Fist/Spark"}],
       "children": [{"name": "Spark", "components": [{"type": "ParticleEffect"}]}]})",
    R"({"name": "Test Evolution Fist", "components": [
        {"type": "Rigidbody", "useGravity": false},
        {"type": "SphereCollider", "radius": 0.4, "isTrigger": true},
        {"type": "FistsProjectile", "rb": "Test Evolution Fist", "orbit": true, "automaticDestroy": false,
         "isEvolutionFist": true, "hitFX": "Test Evolution Fist/Spark"}],
       "children": [{"name": "Spark", "components": [{"type": "ParticleEffect"}]}]})",
    R"({"name": "Test Bolt", "components": [{"type": "ParticleEffect"}]})",
    R"({"name": "Test Thunder", "components": [{"type": "ParticleEffect"}]})",
    R"({"name": "Test Flame", "components": [{"type": "ParticleEffect", "shape": "Ring"}]})",
    R"({"name": "Test Inferno", "components": [{"type": "ParticleEffect", "shape": "Ring"}]})",
};

// Five powers whose order matters, because PowerContentTest.cpp picks them by index, from 0 for
// Laser to 4 for Flame. The name is what Take looks up, while powerName is what the player's copy
// is recognised by, so "Laser" and "Laser Eyes" both have to stay in step with the tests. Template
// references must match names in kPowerTemplates. The improvement tables have four entries to fit
// the default improvementsCount, which is not authored here.
inline constexpr const char* kPowerAssets = R"({"assets": [
    {"name": "Laser", "type": "LaserEyes", "powerName": "Laser Eyes", "evolutionName": "Lethal Sight", "baseDescription": "Beams burn the nearest enemy.", "improvementDescription": "Beams fire sooner.", "evolutionDescription": "Beams kill in sight.", "powerIcon": "icon-laser", "powerEvolutionIcon": "icon-laser-evolved", "damage": 7, "cooldown": 2,
     "heatDuration": 1, "range": 3, "cooldownByImprovement": [1.8, 1.6, 1.4, 1.2], "evolutionCooldown": 0.5,
     "lineTemplate": {"template": "Test Beam"}, "lethalLineTemplate": {"template": "Test Lethal Beam"},
     "laserEyeExplosionFX": {"template": "Test Mark"},
     "lethalSightExplosionFX": {"template": "Test Lethal Mark"}},
    {"name": "Frost", "type": "FrostStep", "powerName": "Frost Step", "evolutionName": "Glacial Surge", "baseDescription": "Dashes freeze and hurt.", "improvementDescription": "Longer dashes.", "evolutionDescription": "Wider freeze.", "powerIcon": "icon-frost", "powerEvolutionIcon": "icon-frost-evolved", "freezeDuration": 2, "dashDamage": 10,
     "freezeRange": 2, "dashDistanceIncrease": 1, "evolutionRangeIncrease": 1.5,
     "frostStepFX": {"template": "Test Trail"}, "frostStepStartFX": {"template": "Test Burst"},
     "glacialSurgeFX": {"template": "Test Surge Trail"}, "glacialSurgeStartFX": {"template": "Test Surge Burst"}},
    {"name": "Fists", "type": "FloatingFists", "powerName": "Floating Fists", "evolutionName": "Iron Storm", "baseDescription": "Fists circle you.", "improvementDescription": "One more fist.", "evolutionDescription": "Heavier fists.", "powerIcon": "icon-fists", "powerEvolutionIcon": "icon-fists-evolved", "fistsSpeed": 90,
     "fistsCount": 1, "fistDistance": 2.5, "offsetY": 1, "fistDamageMultiplier": 0.5, "knockBackForce": 2,
     "additionalFists": 1, "fistTemplate": {"template": "Test Fist"},
     "evolutionFistsTemplate": {"template": "Test Evolution Fist"}},
    {"name": "Bolt", "type": "ElectricBolt", "powerName": "Electric Bolt", "evolutionName": "Thunder Shock",
     "baseDescription": "b", "improvementDescription": "i", "evolutionDescription": "e", "powerIcon": "i1",
     "powerEvolutionIcon": "i2", "damage": 5, "electricBoltFX": {"template": "Test Bolt"},
     "thunderShockFX": {"template": "Test Thunder"}},
    {"name": "Flame", "type": "FlameWave", "powerName": "Flame Wave", "evolutionName": "Infernal Blast",
     "baseDescription": "b", "improvementDescription": "i", "evolutionDescription": "e", "powerIcon": "i1",
     "powerEvolutionIcon": "i2", "flameRange": 3, "burnDamagePerTick": 2, "tickDelay": 0.1, "flameDuration": 1,
     "burnDuration": 2, "rangeByImprovement": [3.5, 4, 4.5, 5], "cooldownByImprovement": [1.9, 1.8, 1.7, 1.6],
     "flameWaveFX": {"template": "Test Flame"}, "InfernalBlastFX": {"template": "Test Inferno"}}
]})";

// Gives one document per template, followed by a single one with the assets. The parameter lets a
// test pass damaged asset text while the templates stay intact.
inline std::vector<engine::ContentLoader::Document> PowerDocuments(const std::string& assets = kPowerAssets) {
    using Kind = engine::ContentLoader::DocumentKind;
    std::vector<engine::ContentLoader::Document> documents;
    int index = 0;
    for (const char* text : kPowerTemplates) {
        // Numbered names such as templates/0.json keep the documents apart, so an error points to
        // a position in kPowerTemplates.
        documents.push_back({"templates/" + std::to_string(index++) + ".json", Kind::Template, text});
    }
    // The content tests look for this file name in the error report.
    documents.push_back({"assets/powers.json", Kind::Assets, assets});
    return documents;
}

// The player's arena with the power content loaded, enemies on layer 8 that the player's dash and
// frost rays see, and every trace event kept with its fields.
class PowerFixture : public EnemyFixture {
public:
    // Shared by the player's enemy mask and by Foe, because an enemy on another layer would not be
    // matched by that mask.
    static constexpr int kEnemyLayer = 8;

protected:
    PowerFixture() {
        // A fixed seed gives each test the same sequence of random numbers, so its outcome can be
        // repeated.
        engine::Random::Seed(7);
        // Feeds both the count per event name and the ordered trace with its fields. It is
        // installed before the content is loaded, so events raised during loading are recorded
        // too. The function holds a pointer to this fixture and may be called just while the
        // fixture exists.
        engine::Trace::SetSink([this](const std::string& event, const nlohmann::json& fields) {
            ++events[event];
            trace.emplace_back(event, fields);
        });
        engine::ContentLoader loader(world());
        // The loader is gone when the constructor ends, so its result and its report are kept in
        // members. A failed load does not stop the setup; a test that depends on the content can
        // check loaded.
        loaded = loader.LoadDocuments(PowerDocuments());
        report = loader.ErrorReport();
        // The mask takes a bit made from the layer number, not the number itself.
        player->enemyLayer = engine::LayerBit(kEnemyLayer);
    }

    // A fresh copy of the named template handed to the player, as a chosen card does; the player's
    // copy of that power afterwards.
    template <class T> T* Take(const std::string& asset) {
        const Power* original = world().assets().Find<Power>(asset);
        // An unknown name, or content that failed to load, marks the test as failed and prints the
        // load report, but the test goes on, so a caller should check for null before using the
        // result.
        if (original == nullptr) {
            ADD_FAILURE() << "no power " << asset << "\n" << report;
            return nullptr;
        }
        // The asset is held as const and a clone is handed over, so a test that upgrades the power
        // leaves the asset as authored.
        player->AddPower(original->Clone());
        // Looks the power up by its displayed name and not by the clone's address, which has been
        // given away by now. The first match is returned, and empty entries are skipped.
        for (const auto& power : player->activePowers) {
            if (power && power->powerName == original->powerName) {
                // Gives null when the power is not a T, for example when Take<FrostStep>("Laser")
                // is asked for.
                return dynamic_cast<T*>(power.get());
            }
        }
        return nullptr;
    }

    // An enemy with a standing capsule (and a second collider when asked), tagged and layered as
    // the game's enemies are.
    TestEnemy* Foe(const engine::Vec3& at, const char* name = "Enemy", bool twoColliders = false) {
        return Spawn<TestEnemy>(
            at,
            [&](TestEnemy& enemy) {
                // The enemy is configured inside the callback given to Spawn, so its tag, layer,
                // health and colliders are set up as part of spawning.
                engine::SceneObject& object = enemy.gameObject();
                object.setTag("Enemy");
                object.setLayer(kEnemyLayer);
                enemy.maxHealth = 100;
                object.AddComponent<engine::CapsuleCollider>();
                // With two colliders the same enemy can turn up twice in one physics query, which
                // lets a test check that it is still treated as one enemy.
                if (twoColliders) {
                    object.AddComponent<engine::SphereCollider>()->setRadius(0.8f);
                }
            },
            name);
    }

    // The fields of every event of that name, in order.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        // Returns copies in the order the events arrived, so events raised later do not change a
        // result already taken; a name that never occurred gives an empty vector.
        std::vector<nlohmann::json> found;
        for (const auto& [event, fields] : trace) {
            if (event == name) {
                found.push_back(fields);
            }
        }
        return found;
    }

    // Turns the player at once, without a frame passing. The direction should be neither zero nor
    // straight up or down, since a look rotation around Up needs a horizontal part.
    void Face(const engine::Vec3& direction) {
        player->transform().setRotation(engine::math::LookRotation(direction, engine::math::Up));
    }

    // Stays false unless the loader accepted the whole set of documents.
    bool loaded = false;
    std::string report;
    // One entry per event in order of arrival, with repeated names kept apart; Events filters this
    // list.
    std::vector<std::pair<std::string, nlohmann::json>> trace;
};

} // namespace game::testing
