#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerLevelSystem.h"

namespace bench {

// The shipped content of the source tree the benchmarks were built from.
inline const std::filesystem::path kContent = std::filesystem::path(SLINGDASH_SOURCE_DIR) / "content";

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A spawner that never finishes keeps the level from being won while no enemy is registered.
inline nlohmann::json IdleSpawner(float x, float z) {
    return {{"name", "Idle Spawner"},
            {"position", {x, 0, z}},
            {"components",
             {{{"type", "EnemySpawner"},
               {"timeToSpawn", 1e9},
               {"maxSpawnCount", 1},
               {"spawnTarget", {{"template", "Melee Enemy"}}},
               {"OnStartGameplay", "OnGameplayStart"}}}}};
}

// The shipped settings, assets and templates with `sceneText` in place of the shipped scene.
inline std::vector<engine::ContentLoader::Document> ShippedDocumentsWithScene(const std::string& sceneText) {
    using Kind = engine::ContentLoader::DocumentKind;
    std::vector<engine::ContentLoader::Document> documents;
    documents.push_back({"settings.json", Kind::Settings, ReadText(kContent / "settings.json")});
    for (const char* folder : {"assets", "templates"}) {
        for (const auto& entry : std::filesystem::directory_iterator(kContent / folder)) {
            if (entry.path().extension() == ".json") {
                documents.push_back({entry.path().string(),
                                     folder == std::string("assets") ? Kind::Assets : Kind::Template,
                                     ReadText(entry.path())});
            }
        }
    }
    documents.push_back({"bench scene", Kind::Scene, sceneText});
    return documents;
}

// The shipped scene, its level module made to build level `index` of the set whatever was stored.
inline std::string SceneForcingLevel(int index) {
    nlohmann::json scene = nlohmann::json::parse(ReadText(kContent / "scene.json"));
    for (nlohmann::json& object : scene["objects"]) {
        for (nlohmann::json& component : object["components"]) {
            if (component["type"] == "LevelManagerDebugger") {
                component["forceLevel"] = true;
                component["forceLevelIndex"] = index;
            }
        }
    }
    return scene.dump();
}

// The shipped content playing level `index`, whose template file (`levelFile`, as in
// content/templates) is replaced by `levelText`. The level is built on the first frame.
inline std::vector<engine::ContentLoader::Document>
ShippedDocumentsWithLevel(int index, const std::string& levelFile, const std::string& levelText) {
    std::vector<engine::ContentLoader::Document> documents =
        ShippedDocumentsWithScene(SceneForcingLevel(index));
    for (engine::ContentLoader::Document& document : documents) {
        if (std::filesystem::path(document.file).filename() == levelFile) {
            document.text = levelText;
        }
    }
    return documents;
}

// Closes a power choice that has paused play without taking a card, as a run that wants no power
// would: the start of a level offers one, and so does every level-up.
inline void CloseOpenChoice() {
    const game::GameManager* manager = game::GameManager::Instance();
    if (manager != nullptr && manager->CurrentState() == game::GameState::Paused) {
        game::PlayerLevelSystem::OnEndChoosePower.Raise();
    }
}

} // namespace bench
