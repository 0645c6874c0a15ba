/*
 * Carries a run from level to level and counts what happens in each. BeginLevel settles which
 * state the level starts from, saves it and applies it to the player; damage and XP events then
 * fill _figures until LevelWon or LevelLost closes the level. A win leaves a captured build in
 * _carry for the next BeginLevel, while _run keeps the state the level began with, so a retry can
 * start from it. Levels outside the set go through the same counting but do not touch _run or the
 * store.
 */
#include "game/flow/RunKeeper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/DamageSource.h"
#include "game/core/Hittable.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelSystem.h"
#include "game/powers/Power.h"
#include "game/powers/PowersDB.h"

namespace game {

namespace {
// Without a player the result is an empty array, so the "powers" field keeps its type.
nlohmann::json PowersHeld(const PlayerController* player) {
    nlohmann::json powers = nlohmann::json::array();
    if (player == nullptr) {
        return powers;
    }
    for (const auto& power : player->activePowers) {
        if (power) {
            powers.push_back({{"power", power->powerName},
                              {"picks", PlayerBuild::Picks(*power)},
                              {"state", ToString(power->currentPowerState)}});
        }
    }
    return powers;
}

nlohmann::json BuildJson(const PlayerBuild& build) {
    nlohmann::json powers = nlohmann::json::array();
    for (const PlayerBuild::HeldPower& held : build.powers) {
        powers.push_back({{"power", held.name}, {"picks", held.picks}});
    }
    return {{"level", build.level}, {"dashes", build.dashCount}, {"powers", powers}};
}
} // namespace

void RunKeeper::Awake() {
    // A second keeper stays passive while one is live: it never subscribes, and _registered
    // remains false so that its OnDestroy does nothing. Otherwise each hit would be counted twice.
    if (_instance) {
        return;
    }
    _instance = this;
    _registered = true;
    Hittable::OnAnyDamage.Add(this, &RunKeeper::CountDamage);
    PlayerLevelSystem::OnEnemyKilled.Add(this, &RunKeeper::CountXp);
    PlayerLevelSystem::OnReceiveXP.Add(this, &RunKeeper::CountXp);
    // Powers are read back by catalogue name, so without a catalogue the loaded build holds none.
    _run = RunState::Load(Store(), PowerNames());
    _best = RunState::LoadBest(Store());
}

void RunKeeper::OnDestroy() {
    if (!_registered) {
        return;
    }
    Hittable::OnAnyDamage.Remove(this, &RunKeeper::CountDamage);
    PlayerLevelSystem::OnEnemyKilled.Remove(this, &RunKeeper::CountXp);
    PlayerLevelSystem::OnReceiveXP.Remove(this, &RunKeeper::CountXp);
    if (_instance.get() == this) {
        _instance = nullptr;
    }
}

void RunKeeper::Update() {
    // The clock stands still outside play and stops for good once the level has ended.
    if (!_levelOver && GameManager::IsPlaying()) {
        _figures.seconds += engine::Time::deltaTime();
    }
}

engine::KeyValueStore& RunKeeper::Store() const {
    return gameObject().world().GetService<engine::KeyValueStore>();
}

std::vector<std::string> RunKeeper::PowerNames() const {
    std::vector<std::string> names;
    if (const PowersDB* powers = catalogue.get()) {
        for (const auto& power : powers->powers) {
            if (power) {
                names.push_back(power->powerName);
            }
        }
    }
    return names;
}

bool RunKeeper::IsLastLevel(int index) const {
    // Without a level set no level is the last, so a win does not end the run.
    const auto* levels = levelSet.get();
    return levels != nullptr && index == static_cast<int>(levels->Count()) - 1;
}

// A won level hands its build on to a later level; the same level again (another try, or a
// relaunch) starts from what it began with; anything else, the set wrapped around included, is a
// fresh run.
RunState RunKeeper::StateFor(int index) {
    // Moving out of an optional leaves it engaged, hence the reset. The carry is spent by
    // whichever level begins next, whether it is used or not.
    std::optional<RunState> carry = std::move(_carry);
    _carry.reset();
    // After winning level 2, level 3 takes the carry. Going to level 0 instead fails this test and
    // the one below, since _run still starts level 2, and ends in a fresh state.
    if (carry && index > carry->levelIndex) {
        carry->levelIndex = index;
        return *carry;
    }
    if (_run.Starts(index)) {
        return _run;
    }
    RunState fresh;
    fresh.levelIndex = index;
    return fresh;
}

// With no level set assigned, any index counts as part of the run.
bool RunKeeper::InTheSet(int index) const {
    const auto* levels = levelSet.get();
    return levels == nullptr || (index >= 0 && index < static_cast<int>(levels->Count()));
}

void RunKeeper::BeginLevel() {
    const int index = currentLevel ? currentLevel->Value() : 0;
    const LevelController* level = LevelController::Instance();
    if (!InTheSet(index) || (level != nullptr && level->endless)) {
        BeginOutsideTheRun(index);
        return;
    }
    _outside = false;
    // Has to be worked out before StateFor, which spends _carry and whose result replaces _run;
    // afterwards _run.Starts(index) would be true in every case.
    const bool again = _run.Starts(index) && !(_carry && index > _carry->levelIndex);
    _run = StateFor(index);
    _levelInPlay = index;
    ++_levelsBegun;
    _figures = {};
    _levelOver = false;
    _runEnded = false;
    _newBest = false;
    // Saved before play can change anything, so the store holds the state the level began with.
    _run.Save(Store(), PowerNames());
    PlayerController* player = PlayerController::Instance();
    // A fresh build is not applied, and the start grant is left in place to open play.
    const bool carried = !_run.build.IsFresh();
    if (player != nullptr && carried) {
        if (const PowersDB* powers = catalogue.get()) {
            _run.build.ApplyTo(*player, *powers);
        }
        if (PlayerLevelSystem* levels = player->levelSystem.get()) {
            levels->SkipStartGrant();
        }
        StartRoutine(BeginPlay(playDelay));
    }
    if (engine::Trace::Enabled()) {
        nlohmann::json fields = BuildJson(_run.build);
        fields["index"] = index;
        // "fresh" is tested first, so a second try at a level that began with a fresh build is
        // still reported as "fresh", not "again".
        fields["start"] = !carried ? "fresh" : again ? "again" : "carried";
        fields["run"] = _run.figures.ToJson();
        engine::Trace::Emit("runLevel", fields);
    }
}

// A level outside the set (an endless one) is played on a fresh build of its own and leaves the
// run, its store keys and the best run as they were, to go on with afterwards.
void RunKeeper::BeginOutsideTheRun(int index) {
    _outside = true;
    _levelInPlay = index;
    ++_levelsBegun;
    _figures = {};
    _levelOver = false;
    _runEnded = false;
    _newBest = false;
    _carry.reset();
    if (engine::Trace::Enabled()) {
        nlohmann::json fields = BuildJson(PlayerBuild{});
        fields["index"] = index;
        fields["start"] = "outside";
        fields["run"] = _run.figures.ToJson();
        engine::Trace::Emit("runLevel", fields);
    }
}

// With the start grant given earlier in the run, nothing else would bring play on.
engine::Routine RunKeeper::BeginPlay(float seconds) {
    co_await engine::Seconds{seconds};
    GameManager* manager = GameManager::Instance();
    // The state is read after the wait: if the game has left the initial screen in the meantime,
    // it is not forced into play.
    if (manager != nullptr && manager->CurrentState() == GameState::InitialScreen) {
        manager->ChangeGameState(GameState::Playing);
    }
}

void RunKeeper::LevelWon() {
    if (!TakeLevelEnd()) {
        return;
    }
    // The sum goes to _runAtEnd and not into _run.figures. If the level is played again, its
    // figures are therefore not counted on top of the earlier attempt.
    _runAtEnd = _run.figures.After(_figures, true);
    // The build is read from the live player, so this must run before that player is reset or
    // replaced.
    if (const PlayerController* player = PlayerController::Instance()) {
        _carry = RunState{_run.levelIndex, PlayerBuild::Capture(*player), _runAtEnd};
    }
    if (IsLastLevel(_run.levelIndex)) {
        EndRun(true);
    }
}

void RunKeeper::LevelLost() {
    if (!TakeLevelEnd()) {
        return;
    }
    _runAtEnd = _run.figures.After(_figures, false);
    // No carry is left behind, so beginning the same level again falls back to _run.
    EndRun(false);
}

// A level ends once; only the end of a level that belongs to the run counts for it.
bool RunKeeper::TakeLevelEnd() {
    // The first report wins: a win announced after a loss is ignored, and the other way round. The
    // flag is set for levels outside the run too, which stops their counting.
    if (_levelOver) {
        return false;
    }
    _levelOver = true;
    return !_outside;
}

void RunKeeper::EndRun(bool won) {
    _runEnded = true;
    // Compared before _best is overwritten; in the trace below, "best" is this very run when
    // "newBest" is true.
    _newBest = _runAtEnd.Beats(_best);
    if (_newBest) {
        _best = _runAtEnd;
        RunState::SaveBest(Store(), _best);
    }
    if (engine::Trace::Enabled()) {
        nlohmann::json fields = _runAtEnd.ToJson();
        fields["outcome"] = won ? "cleared" : "died";
        fields["powers"] = PowersHeld(PlayerController::Instance());
        fields["best"] = _best.ToJson();
        fields["newBest"] = _newBest;
        engine::Trace::Emit("runEnd", fields);
    }
}

nlohmann::json RunKeeper::OutcomeFields() const {
    nlohmann::json fields = _figures.ToJson();
    fields["powers"] = PowersHeld(PlayerController::Instance());
    return fields;
}

void RunKeeper::CountDamage(Hittable& target, int amount, bool died) {
    // Late hits, such as one landing after the win, would make _figures differ from what was added
    // to _runAtEnd.
    if (_levelOver) {
        return;
    }
    const PlayerController* player = PlayerController::Instance();
    // The player is recognised by object identity. With no player instance, every hit counts as
    // dealt and every death as a kill.
    const bool onPlayer = player != nullptr && static_cast<const Hittable*>(player) == &target;
    // The source is not passed along but read from DamageSource, so it must be fetched here, while
    // the event is being handled.
    _figures.CountHit(onPlayer, DamageSource::Current(), DamageSource::CurrentBy(), amount, died);
}

void RunKeeper::CountXp(int amount) {
    if (!_levelOver) {
        _figures.xp += amount;
    }
}

void RunKeeper::Describe(engine::TypeBuilder& t) {
    t.Field("currentLevel", &RunKeeper::currentLevel);
    t.Field("levelSet", &RunKeeper::levelSet);
    t.Field("catalogue", &RunKeeper::catalogue);
    t.Field("playDelay", &RunKeeper::playDelay).InRange(0, 10).Unit("s");
    t.Operation("BeginLevel", &RunKeeper::BeginLevel);
    t.Operation("LevelWon", &RunKeeper::LevelWon);
    t.Operation("LevelLost", &RunKeeper::LevelLost);
}

} // namespace game
