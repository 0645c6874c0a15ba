#include "app/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/Navigation.h"
#include "game/enemies/Dummy.h"
#include "game/enemies/EnemyBase.h"
#include "game/flow/EnemySpawner.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/levels/LevelManagerDebugger.h"
#include "game/player/BasePickup.h"
#include "game/player/PlayerController.h"

#include "app/GameSession.h"
#include "app/LevelSetNames.h"
#include "app/RefusedContent.h"
#include "app/SetRun.h"

namespace app {

namespace {

// How far a placed object may stand from the mesh (sideways and up) and still count as on it.
constexpr int kTriesPerLevel = 3;
// How far a placed object may stand from the mesh (sideways and up) and still count as on it.
constexpr float kOnMeshTolerance = 1.0f; // [Units: wu]
// Room an object needs around its feet, and the height its body is tested at, against obstacles.
constexpr float kBodyRadius = 0.25f; // [Units: wu]
constexpr float kBodyHeight = 0.25f; // [Units: wu]

// Whether a body standing at `feet` reaches into the obstacle's box.
bool Inside(const engine::NavMeshObstacle& obstacle, const engine::Vec3& feet) {
    // Corner 0 and its neighbours 1, 2 and 4 span the box, so the test runs along the box's own
    // edges and also holds for a rotated one.
    const auto corners = obstacle.WorldCorners();
    const engine::Vec3 body = feet + engine::Vec3(0.0f, kBodyHeight, 0.0f);
    const engine::Vec3 origin = corners[0];
    const engine::Vec3 axes[3] = {corners[1] - origin, corners[2] - origin, corners[4] - origin};
    for (int i = 0; i < 3; ++i) {
        const float length = glm::length(axes[i]);
        // A box with no extent along one edge holds nothing; leaving here also keeps the division
        // below from dividing by zero.
        if (length <= 0.0f) {
            return false;
        }
        const float along = glm::dot(body - origin, axes[i] / length);
        // For an edge 2 wu long, a body counts as inside from -0.25 to 2.25 along the first and
        // third axes, but only from 0 to 2 along the second. Both limits belong to the inside.
        const float margin = i == 1 ? 0.0f : kBodyRadius; // upright bodies: sideways room only
        if (along < -margin || along > length + margin) {
            return false;
        }
    }
    return true;
}

// Where objects were put by the content, before any frame ran: the first frame already moves some
// (an agent steps off an obstacle onto the mesh), which would hide a misplaced one.
class AuthoredPositions {
public:
    // Every object the world holds before its first frame, where it stands then.
    void NoteWorld(const engine::World& world) {
        for (const auto& object : world.Objects()) {
            _at.emplace(object.get(), object->transform().position());
        }
    }
    // A level built from `authored` in the first frame: each object of the copy stands where the
    // template's object at the same place in the tree does (a copy keeps the children's order).
    void NoteCopy(const engine::SceneObject& copy, const engine::SceneObject& authored) {
        _at[&copy] = authored.transform().position();
        const auto& copies = copy.transform().children();
        const auto& originals = authored.transform().children();
        for (std::size_t i = 0; i < copies.size() && i < originals.size(); ++i) {
            if (copies[i]->gameObject().name() == originals[i]->gameObject().name()) {
                NoteCopy(copies[i]->gameObject(), originals[i]->gameObject());
            }
        }
    }
    bool Knows(const engine::SceneObject& object) const { return _at.count(&object) > 0; }
    engine::Vec3 Of(const engine::SceneObject& object) const {
        const auto found = _at.find(&object);
        return found != _at.end() ? found->second : object.transform().position();
    }

private:
    std::unordered_map<const engine::SceneObject*, engine::Vec3> _at;
};

// What a level must hold for its checks: where the player starts and what stands in it.
struct LevelContents {
    const game::LevelController* controller = nullptr;
    std::optional<engine::Vec3> playerStart;
    std::vector<engine::SceneObject*> placed; // spawners, enemies, pickups
    std::vector<const engine::NavMeshObstacle*> obstacles;
    const AuthoredPositions* authored = nullptr;
};

// The climb begins at the object itself, so the root counts as being under itself.
bool IsUnder(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &root) {
            return true;
        }
    }
    return false;
}

LevelContents Gather(engine::World& world, const game::LevelController& controller,
                     const AuthoredPositions& authored) {
    LevelContents level;
    level.controller = &controller;
    level.authored = &authored;
    const engine::SceneObject& root = controller.gameObject();
    if (const game::PlayerController* player = controller.playerController.get()) {
        level.playerStart = authored.Of(player->gameObject());
    }
    const auto add = [&](engine::SceneObject& object) {
        if (IsUnder(object, root) &&
            std::find(level.placed.begin(), level.placed.end(), &object) == level.placed.end()) {
            level.placed.push_back(&object);
        }
    };
    for (game::EnemySpawner* spawner : world.FindObjectsOfType<game::EnemySpawner>()) {
        add(spawner->gameObject());
    }
    for (game::Hittable* hittable : world.FindObjectsOfType<game::Hittable>()) {
        const bool enemy =
            dynamic_cast<game::EnemyBase*>(hittable) != nullptr || hittable->gameObject().tag() == "Enemy";
        if (enemy) {
            add(hittable->gameObject());
        }
    }
    for (game::BasePickup* pickup : world.FindObjectsOfType<game::BasePickup>()) {
        add(pickup->gameObject());
    }
    for (const engine::NavMeshObstacle* obstacle : world.FindObjectsOfType<engine::NavMeshObstacle>()) {
        if (IsUnder(obstacle->gameObject(), root)) {
            level.obstacles.push_back(obstacle);
        }
    }
    return level;
}

// The template the level set builds level `index` from.
const engine::SceneObject* LevelTemplate(const engine::World& world, std::size_t index) {
    const game::LevelManagerDebugger* debugger = world.FindObjectOfType<game::LevelManagerDebugger>(true);
    if (debugger == nullptr || !debugger->levelSet || index >= debugger->levelSet->Count()) {
        return nullptr;
    }
    return debugger->levelSet->Get(index).get();
}

void CheckReferences(const LevelContents& level, const std::string& name,
                     std::vector<LevelProblem>& problems) {
    const engine::SceneObject& root = level.controller->gameObject();
    if (!level.controller->playerController) {
        problems.push_back({name, engine::ObjectPath(root), "LevelController.playerController is not set"});
    }
    for (const engine::SceneObject* object : level.placed) {
        const game::EnemySpawner* spawner = object->GetComponent<game::EnemySpawner>();
        if (spawner != nullptr && !spawner->spawnTarget) {
            problems.push_back({name, engine::ObjectPath(*object), "EnemySpawner.spawnTarget is not set"});
        }
    }
}

void CheckPlacement(const LevelContents& level, const std::string& name,
                    std::vector<LevelProblem>& problems) {
    if (!level.playerStart) {
        return; // reported as a missing reference
    }
    if (!engine::Navigation::SamplePosition(*level.playerStart, kOnMeshTolerance)) {
        problems.push_back({name, engine::ObjectPath(level.controller->playerController->gameObject()),
                            "the player starts off the navigation mesh"});
        return;
    }
    for (const engine::SceneObject* object : level.placed) {
        const engine::Vec3 at = level.authored->Of(*object);
        const std::string path = engine::ObjectPath(*object);
        for (const engine::NavMeshObstacle* obstacle : level.obstacles) {
            if (&obstacle->gameObject() != object && Inside(*obstacle, at)) {
                problems.push_back(
                    {name, path, "inside the obstacle " + engine::ObjectPath(obstacle->gameObject())});
            }
        }
        if (!engine::Navigation::SamplePosition(at, kOnMeshTolerance)) {
            problems.push_back({name, path, "off the navigation mesh"});
        } else if (!engine::Navigation::AreConnected(*level.playerStart, at)) {
            problems.push_back({name, path, "not reachable from the player's start"});
        }
    }
}

// Room the player gets when play begins: no enemy nearer than this.
constexpr float kFairStartDistance = 5.0f; // [Units: wu]

// Steps a freshly started level to the moment play begins (the start grant's card taken, the game
// Playing again after its initial screen) and reports every enemy then standing too near the player.
void CheckFairStart(GameSession& session, const std::string& name, std::vector<LevelProblem>& problems) {
    constexpr float kStep = 1.0f / 60.0f;
    bool started = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        session.Step(kStep);
        const game::GameManager* manager = game::GameManager::Instance();
        if (manager == nullptr) {
            return;
        }
        started = started || manager->CurrentState() == game::GameState::InitialScreen;
        if (started && manager->CurrentState() == game::GameState::Playing) {
            break;
        }
    }
    const game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr) {
        return;
    }
    const engine::Vec3 at = player->transform().position();
    for (const game::Hittable* enemy : session.world().FindObjectsOfType<game::Hittable>()) {
        const bool isEnemy =
            dynamic_cast<const game::EnemyBase*>(enemy) != nullptr || enemy->gameObject().tag() == "Enemy";
        if (!isEnemy || !enemy->isAlive || dynamic_cast<const game::Dummy*>(enemy) != nullptr) {
            continue;
        }
        const engine::Vec3 there = enemy->transform().position();
        const float distance = std::hypot(there.x - at.x, there.z - at.z);
        if (distance < kFairStartDistance) {
            std::ostringstream why;
            why.precision(1);
            why << std::fixed << "stands " << distance << " m from the player when play begins (at least "
                << kFairStartDistance << " m)";
            problems.push_back({name, engine::ObjectPath(enemy->gameObject()), why.str()});
        }
    }
}

// Loads the content for one run; a refusal or a warning is a problem of the content as a whole.
std::unique_ptr<GameSession> Load(const CheckOptions& options, const std::string& autopilot,
                                  std::uint64_t seed, std::vector<LevelProblem>* problems, int level = -1) {
    SimulationOptions run;
    run.level = level;
    run.content = options.content;
    run.overrides = options.overrides;
    run.autopilot = autopilot;
    run.seed = seed;
    std::vector<std::string> warnings;
    // Only the address of this variable matters: it identifies the listener when it is removed.
    const int key = 0;
    // The listener writes to a local vector, so it has to be removed before this function returns.
    // Warnings logged later, while the session is stepped, are therefore not collected.
    engine::Log::Listeners().Add(&key, [&warnings](engine::LogLevel level, const std::string& message) {
        if (level != engine::LogLevel::Info) {
            warnings.push_back(message);
        }
    });
    std::ostringstream refusal;
    engine::Screen::Reset(); // the bot's runs here are the sim's runs
    std::unique_ptr<GameSession> session = GameSession::Load(run, refusal);
    engine::Log::Listeners().Remove(&key);
    // Later loads pass no list: the first load has already reported on the same content, and those
    // callers only need to know whether a session came back.
    if (problems == nullptr) {
        return session;
    }
    std::istringstream lines(refusal.str());
    for (std::string line; std::getline(lines, line);) {
        // Lines that begin with the program's own prefix are left out; each other line becomes a
        // problem of its own.
        if (line.rfind("slingdash: ", 0) != 0) {
            problems->push_back({"content", options.content, line});
        }
    }
    for (const std::string& warning : warnings) {
        problems->push_back({"content", options.content, "content warning: " + warning});
    }
    return session;
}

// Plays a level with the bot until it is won or lost or the time is up; empty when won.
std::string BotOutcome(const CheckOptions& options, std::uint64_t seed, int level) {
    std::unique_ptr<GameSession> session = Load(options, "play", seed, nullptr, level);
    if (!session) {
        return "the content does not load";
    }
    std::string outcome;
    double at = 0.0;
    engine::Trace::SetSink([&](const std::string& event, const nlohmann::json&) {
        // The first result stands: once outcome is set, a later event cannot replace it, and the
        // loop ends after the step that set it.
        if (outcome.empty() && (event == "levelWin" || event == "levelFail")) {
            outcome = event;
            at = engine::Time::time();
        }
    });
    constexpr float kStep = 1.0f / 60.0f;
    // The limit becomes a whole number of frames, rounded up: 300 s in steps of 1/60 s is 18000
    // frames.
    const int frames = static_cast<int>(std::ceil(options.timeLimit / kStep));
    for (int frame = 0; frame < frames && outcome.empty(); ++frame) {
        session->Step(kStep);
    }
    // The sink refers to outcome and at, which are destroyed before the session. Left in place, an
    // event traced while the session is torn down would write to dead variables.
    engine::Trace::SetSink({});
    std::ostringstream why;
    // One decimal is enough for a message: a loss at 41.27 s reads "after 41.3 s".
    why.precision(1);
    why << std::fixed;
    if (outcome == "levelWin") {
        return "";
    }
    if (outcome == "levelFail") {
        why << "the bot lost with seed " << seed << " after " << at << " s";
    } else {
        why << "the bot did not win with seed " << seed << " within " << options.timeLimit << " s";
    }
    return why.str();
}

// A level set is played as a player meets it: whole runs, the build carried, a lost level tried
// again with the build it began with. A level the bot cannot pass within its tries is the problem.
void CheckRuns(const CheckOptions& options, const std::vector<std::string>& names, bool whole,
               std::vector<LevelProblem>& problems) {
    if (!whole) {
        return; // a run through a set with a refused level proves nothing about the levels after it
    }
    for (const std::uint64_t seed : options.seeds) {
        SetRunOptions run;
        run.content = options.content;
        run.overrides = options.overrides;
        run.seed = seed;
        run.maxTries = kTriesPerLevel;
        run.timeLimit = options.timeLimit;
        const SetRunResult result = PlaySetRun(run);
        if (!result.loaded) {
            problems.push_back({"content", options.content, "the content does not load"});
            return;
        }
        if (result.cleared || result.stoppedAt < 0 || result.stoppedAt >= static_cast<int>(names.size())) {
            continue;
        }
        const SetRunTry& last = result.tries.back();
        std::ostringstream why;
        why.precision(1);
        why << std::fixed;
        if (last.outcome == "timeout") {
            why << "the bot did not win with seed " << seed << " within " << options.timeLimit << " s";
        } else {
            why << "the bot did not win within " << kTriesPerLevel << " tries (seed " << seed << ")";
        }
        problems.push_back({names[static_cast<std::size_t>(result.stoppedAt)], "the bot", why.str()});
    }
}

} // namespace

std::vector<LevelProblem> CheckLevels(const CheckOptions& asked) {
    std::vector<LevelProblem> problems;
    // A refused file is reported by level and object, and the levels without a fault are checked
    // on a copy that leaves the faulty values out.
    RefusedContent refused(asked.content, asked.overrides);
    for (const RefusedContent::Fault& fault : refused.faults()) {
        problems.push_back({fault.level, fault.object, "refused: " + fault.reason});
    }
    CheckOptions options = asked;
    if (refused.refused()) {
        const std::optional<std::filesystem::path> mended = refused.Mended();
        if (!mended) {
            return problems;
        }
        options.content = mended->string();
    }
    std::unique_ptr<GameSession> first =
        Load(options, "", options.seeds.empty() ? 1 : options.seeds[0], &problems);
    if (!first) {
        return problems;
    }
    // A level set is checked a level at a time, each started as --level starts it; a fixed scene
    // all at once.
    const bool set = HasLevelSet(first->world());
    const std::vector<std::string> names = LevelSetNames(first->world());
    first.reset();
    if (names.empty()) {
        problems.push_back({"content", options.content, "no level: nothing holds a LevelController"});
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (refused.levels().count(names[i]) > 0) {
            continue; // its faults are reported; what was left of it proves nothing
        }
        const int level = set ? static_cast<int>(i) : -1;
        std::unique_ptr<GameSession> session = Load(options, "", 1, nullptr, level);
        if (!session) {
            problems.push_back({names[i], "", "the level does not start"});
            continue;
        }
        AuthoredPositions authored;
        authored.NoteWorld(session->world());
        session->Step(1.0f / 60.0f); // first frame: the level built and started
        for (const game::LevelController* controller :
             session->world().FindObjectsOfType<game::LevelController>()) {
            const std::string name = set ? names[i] : controller->gameObject().name();
            if (const engine::SceneObject* level = set ? LevelTemplate(session->world(), i) : nullptr;
                level != nullptr && !authored.Knows(controller->gameObject())) {
                authored.NoteCopy(controller->gameObject(), *level);
            }
            const LevelContents contents = Gather(session->world(), *controller, authored);
            CheckReferences(contents, name, problems);
            CheckPlacement(contents, name, problems);
        }
        CheckFairStart(*session, names[i], problems);
        session.reset();
        if (!set) {
            for (const std::uint64_t seed : options.seeds) {
                if (std::string outcome = BotOutcome(options, seed, level); !outcome.empty()) {
                    problems.push_back({names[i], "the bot", std::move(outcome)});
                }
            }
            break; // every live level was checked above, and the bot played the scene
        }
    }
    if (set && !names.empty()) {
        CheckRuns(options, names, refused.levels().empty(), problems);
    }
    return problems;
}

int RunCheck(const CheckOptions& options, std::ostream& out, std::ostream&) {
    // Warnings are reported as problems; the log's own echo would only say them twice.
    const bool echo = engine::Log::echo();
    // The echo is a shared setting, so the old value is kept and put back once the checks are
    // done.
    engine::Log::SetEcho(false);
    const std::vector<LevelProblem> problems = CheckLevels(options);
    engine::Log::SetEcho(echo);
    for (const LevelProblem& problem : problems) {
        out << problem.level << ": " << problem.object << ": " << problem.reason << "\n";
    }
    if (problems.empty()) {
        out << "slingdash: check passed: " << options.content << "\n";
        return 0;
    }
    out << "slingdash: check found " << problems.size() << " problem(s) in " << options.content << "\n";
    return 1;
}

} // namespace app
