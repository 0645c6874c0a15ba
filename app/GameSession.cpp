/*
 * Builds a run in a fixed order and stops at the first step that refuses, writing the reason to
 * the error stream and handing back no session. Seed, store and saved run go into the world first,
 * then the timeline, the content, the forced level and finally whoever plays or picks cards, since
 * those last steps look things up in the loaded world. Each optional step returns true when its
 * option was not given. Two values are kept from loading for a later recording: the store's bytes
 * as they were at the start, and the level index that was picked.
 */
#include "app/GameSession.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Trace.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchTimeline.h"
#include "engine/store/KeyValueStore.h"
#include "game/GameTypes.h"
#include "game/levels/LevelManagerDebugger.h"

#include "app/AutoPilot.h"
#include "app/Base64.h"
#include "app/BuildId.h"
#include "app/ContentDigest.h"
#include "app/LevelSetNames.h"

namespace app {

namespace {
// The bytes of a store kept in a file, so that a replay starts from the same saves; empty for a
// store in memory or one not made yet.
std::string ReadStoreFile(const std::string& location) {
    // The error code overload keeps a missing or unreadable path from throwing; it counts as not a
    // regular file and gives an empty string.
    std::error_code ec;
    if (location == engine::KeyValueStore::kInMemory || !std::filesystem::is_regular_file(location, ec)) {
        return "";
    }
    // Binary mode keeps the bytes as they are on disk, with no line ending translation on
    // platforms that do it.
    std::ifstream in(location, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A --choose list that names no power of the content would silently play the first card.
bool KnowsItsPowers(const CardPolicy& policy, engine::World& world, std::ostream& err) {
    // An empty name means that every power is known. Otherwise the message is written here, so
    // callers must not report this failure a second time.
    const std::string unknown = policy.UnknownPower(world);
    if (!unknown.empty()) {
        err << "slingdash: --choose: " << unknown << "\n";
    }
    return unknown.empty();
}
} // namespace

std::unique_ptr<GameSession> GameSession::Load(const SimulationOptions& options, std::ostream& err) {
    game::RegisterGameTypes();
    // The constructor is private, so std::make_unique cannot reach it. The pointer owns the
    // session from here on, and an early return destroys the half-built run.
    std::unique_ptr<GameSession> session(new GameSession());
    session->_world->random().Seed(options.seed);
    // Read before the store is opened and before PlaceRun writes to it, so the copy holds the
    // saves as this run found them.
    session->_storeAtStart = ReadStoreFile(options.store);
    // Before the content: the scene reads the store as it is created.
    session->_world->GetService<engine::KeyValueStore>().Open(options.store);
    // The options are const, so a copy carries the level of a run to resume. Its index then passes
    // through ForceLevel like one given with --level, including the range check.
    SimulationOptions asked = options;
    if (options.startRun) {
        session->PlaceRun(*options.startRun);
        asked.level = options.startRun->levelIndex;
    }
    // The || chain runs left to right and stops at the first failure. ForceLevel and both power
    // checks search the world, so they must stay behind LoadContent; the bot sets its input
    // backend after the timeline has set its own.
    if (!session->LoadTimeline(asked, err) || !session->LoadContent(asked, err) ||
        !session->ForceLevel(asked, err) || !session->StartAutoPilot(asked, err) ||
        !session->StartChoosing(asked, err)) {
        return nullptr;
    }
    return session;
}

// Must run after the store is opened and before the content loads. The names of the held powers
// are collected from the build, in its order, because Save takes them as a separate list; the
// level index is written under its own key.
void GameSession::PlaceRun(const game::RunState& run) {
    auto& store = _world->GetService<engine::KeyValueStore>();
    std::vector<std::string> held;
    for (const game::PlayerBuild::HeldPower& power : run.build.powers) {
        held.push_back(power.name);
    }
    run.Save(store, held);
    store.SetInt("LevelIndex", run.levelIndex);
}

bool GameSession::LoadContent(const SimulationOptions& options, std::ostream& err) {
    engine::ContentLoader loader(*_world);
    // Overrides are all parsed and handed to the loader before the folder is loaded. One that does
    // not parse ends the run before any content is read.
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
    // Every error found in the timeline is printed, one to a line, and the input backend is left
    // as it was.
    std::optional<engine::TouchTimeline> timeline = engine::TouchTimeline::Load(options.input, errors);
    if (!timeline) {
        err << "slingdash: input timeline refused:\n";
        for (const engine::ContentError& error : errors) {
            err << error.ToString() << '\n';
        }
        return false;
    }
    auto& input = _world->GetService<engine::InputSystem>();
    // The input system takes ownership of the scripted backend, and the timeline is moved into it.
    input.SetBackend(std::make_unique<engine::ScriptedInput>(std::move(*timeline)));
    return true;
}

// The bot reads the loaded world, so it starts after the content.
// --level pins the first level as the level debugger's own switch does, before its first frame.
bool GameSession::ForceLevel(const SimulationOptions& options, std::ostream& err) {
    // A negative index and an empty title together mean that no level was asked for, so the
    // debugger's switches stay as the content set them.
    if (options.level < 0 && options.levelTitle.empty()) {
        return true;
    }
    game::LevelManagerDebugger* debugger = _world->FindObjectOfType<game::LevelManagerDebugger>(true);
    if (debugger == nullptr || !debugger->levelSet) {
        err << "slingdash: --level needs content with a level module; " << options.content << " has none\n";
        return false;
    }
    // One numbering covers both kinds of level: the set first, then the endless ones. The size is
    // taken before the endless names are appended, so count marks the border between them.
    std::vector<std::string> names = LevelSetNames(*_world);
    const int count = static_cast<int>(names.size());
    for (std::string& name : EndlessLevelNames(*_world)) {
        names.push_back(std::move(name));
    }
    int level = options.level;
    if (!options.levelTitle.empty()) {
        // Titles match whole and without regard to case. The lengths are compared first because
        // this form of std::equal reads as many characters from the second string as the first one
        // has.
        const auto same = [&](const std::string& name) {
            return name.size() == options.levelTitle.size() &&
                   std::equal(name.begin(), name.end(), options.levelTitle.begin(),
                              [](char a, char b) { return std::tolower(a) == std::tolower(b); });
        };
        const auto found = std::find_if(names.begin(), names.end(), same);
        if (found == names.end()) {
            err << "slingdash: --level \"" << options.levelTitle << "\" names no level; the levels are";
            for (std::size_t i = 0; i < names.size(); ++i) {
                err << (i == 0 ? " " : ", ") << i << " \"" << names[i] << "\"";
            }
            err << "\n";
            return false;
        }
        // A title wins over an index when both are given, since it replaces the level taken from
        // the options.
        level = static_cast<int>(found - names.begin());
    }
    if (level >= static_cast<int>(names.size())) {
        err << "slingdash: --level " << level << " is outside the levels (0 to " << names.size() - 1 << ")\n";
        return false;
    }
    // Kept for StartRecording, so a level chosen by title is recorded by its index.
    _level = level;
    // Endless levels are counted from zero on their own: with 3 levels in the set and 2 endless
    // ones, index 4 becomes endless level 1, while index 2 stays in the set.
    if (level >= count) {
        debugger->forceEndless = level - count;
        return true;
    }
    debugger->forceLevel = true;
    debugger->forceLevelIndex = level;
    return true;
}

bool GameSession::StartAutoPilot(const SimulationOptions& options, std::ostream& err) {
    if (options.autopilot.empty()) {
        return true;
    }
    // Unknown names are refused here, which is why the choice of mode below can treat whatever is
    // neither idle nor random as play.
    if (options.autopilot != "play" && options.autopilot != "idle" && options.autopilot != "random") {
        err << "slingdash: --autopilot takes play, idle or random, not \"" << options.autopilot << "\"\n";
        return false;
    }
    const AutoPilot::Mode mode = options.autopilot == "idle"     ? AutoPilot::Mode::Idle
                                 : options.autopilot == "random" ? AutoPilot::Mode::Random
                                                                 : AutoPilot::Mode::Play;
    std::string error;
    // With no --choose the bot uses its own card policy. A given list is parsed with the run's
    // seed, and a failed parse leaves the policy empty and the reason in error.
    std::optional<CardPolicy> policy =
        options.choose.empty() ? CardPolicy::Bot() : CardPolicy::Parse(options.choose, options.seed, error);
    if (!policy || !KnowsItsPowers(*policy, *_world, err)) {
        // Only a failed parse is printed here; an unknown power was already reported by
        // KnowsItsPowers, so nothing is added for it.
        err << (policy ? "" : "slingdash: " + error + "\n");
        return false;
    }
    // The seed that shapes the game also shapes the bot's slips, so each seed is a run of its own.
    auto bot =
        std::make_unique<AutoPilot>(*_world, mode, BotImprecision::Human(), options.seed, std::move(*policy));
    // Has to happen before the bot is moved into the input system, after which this pointer is
    // null.
    if (options.levels > 0) {
        bot->TapEndPanels();
    }
    _world->GetService<engine::InputSystem>().SetBackend(std::move(bot));
    return true;
}

// Without the bot, the cards are answered by the policy asked for, or left to the fingers.
bool GameSession::StartChoosing(const SimulationOptions& options, std::ostream& err) {
    // A bot already received its card policy in StartAutoPilot, so a separate chooser is made only
    // when no bot plays.
    if (!options.autopilot.empty() || options.choose.empty()) {
        return true;
    }
    std::string error;
    std::optional<CardPolicy> policy = CardPolicy::Parse(options.choose, options.seed, error);
    if (!policy || !KnowsItsPowers(*policy, *_world, err)) {
        err << (policy ? "" : "slingdash: " + error + "\n");
        return false;
    }
    // A policy of kind None is accepted but creates no chooser, leaving the cards to the player.
    if (policy->kind() != CardPolicy::Kind::None) {
        _chooser = std::make_unique<ChoiceTaker>(*_world, std::move(*policy));
    }
    return true;
}

} // namespace app

namespace app {

void GameSession::TraceTouches() {
    auto& input = _world->GetService<engine::InputSystem>();
    input.OnSampled().Add(&input, [&input] {
        for (const engine::Touch& touch : input.touches()) {
            // Moves and resting fingers are skipped, otherwise a held finger would emit an event
            // at every sample.
            if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary) {
                continue;
            }
            engine::Trace::Emit("touch", {{"finger", touch.fingerId},
                                          {"phase", engine::ToString(touch.phase)},
                                          {"position", {touch.position.x, touch.position.y}}});
        }
    });
}

// Call it after Load, which fills in the stored bytes and the level. The session owns the recorder
// and Step feeds it each frame's dt before the world advances; a second call replaces the recorder
// and leaves the earlier reference dangling.
ReplayRecorder& GameSession::StartRecording(const SimulationOptions& options, const std::string& player) {
    Replay header;
    header.build = BuildId();
    // Absolute, so that the replay plays from wherever it is started.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(options.content, ec);
    // If no absolute path can be formed, the folder is recorded as it was given. Normalising works
    // on the text alone, so /a/b/../content becomes /a/content.
    header.content = ec ? options.content : folder.lexically_normal().string();
    header.contentDigest = ContentDigest(options.content);
    header.seed = options.seed;
    header.overrides = options.overrides;
    header.player = player;
    // The index resolved by ForceLevel comes first, because a level asked for by title may leave
    // options.level at a negative value.
    header.level = _level >= 0 ? _level : options.level;
    header.levels = options.levels;
    header.store = Base64Encode(_storeAtStart);
    _recorder = std::make_unique<ReplayRecorder>(std::move(header));
    _recorder->Attach(_world->GetService<engine::InputSystem>());
    return *_recorder;
}

} // namespace app
