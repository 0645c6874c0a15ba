#include "app/GameSession.h"

#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchTimeline.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"

#include "app/AutoPilot.h"

namespace app {

std::unique_ptr<GameSession> GameSession::Load(const SimulationOptions& options, std::ostream& err) {
    game::RegisterGameTypes();
    engine::Random::Seed(options.seed);
    std::unique_ptr<GameSession> session(new GameSession());
    // Before the content: the scene reads the store as it is created.
    session->_world->GetService<engine::KeyValueStore>().Open(options.store);
    if (!session->LoadTimeline(options, err) || !session->LoadContent(options, err) ||
        !session->StartAutoPilot(options, err)) {
        return nullptr;
    }
    return session;
}

bool GameSession::LoadContent(const SimulationOptions& options, std::ostream& err) {
    engine::ContentLoader loader(*_world);
    for (const std::string& text : options.overrides) {
        std::string error;
        auto change = engine::ContentLoader::ParseOverride(text, error);
        if (!change) {
            err << "slingdash: --set refused: " << error << "\n";
            return false;
        }
        loader.AddOverride(std::move(*change));
    }
    if (!loader.LoadFolder(options.content)) {
        err << "slingdash: content refused:\n" << loader.ErrorReport();
        return false;
    }
    return true;
}

bool GameSession::LoadTimeline(const SimulationOptions& options, std::ostream& err) {
    if (options.input.empty()) {
        return true;
    }
    std::vector<engine::ContentError> errors;
    std::optional<engine::TouchTimeline> timeline = engine::TouchTimeline::Load(options.input, errors);
    if (!timeline) {
        err << "slingdash: input timeline refused:\n";
        for (const engine::ContentError& error : errors) {
            err << error.ToString() << '\n';
        }
        return false;
    }
    auto& input = _world->GetService<engine::InputSystem>();
    input.SetBackend(std::make_unique<engine::ScriptedInput>(std::move(*timeline)));
    return true;
}

// The bot reads the loaded world, so it starts after the content.
bool GameSession::StartAutoPilot(const SimulationOptions& options, std::ostream& err) {
    if (options.autopilot.empty()) {
        return true;
    }
    if (options.autopilot != "play" && options.autopilot != "idle") {
        err << "slingdash: --autopilot takes play or idle, not \"" << options.autopilot << "\"\n";
        return false;
    }
    const AutoPilot::Mode mode = options.autopilot == "idle" ? AutoPilot::Mode::Idle : AutoPilot::Mode::Play;
    _world->GetService<engine::InputSystem>().SetBackend(std::make_unique<AutoPilot>(*_world, mode));
    return true;
}

} // namespace app
