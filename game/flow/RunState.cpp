/*
 * Writes a run's state to the key-value store as integers and reads it back, along with the
 * figures of the best run. Save and Load both walk the catalogue's power names rather than the
 * stored keys, so the two must be given the same naming. Load brings values into range as it
 * reads, so callers get a usable state even from odd stored numbers.
 */
#include "game/flow/RunState.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/store/KeyValueStore.h"

namespace game {

namespace {
// Ceiling for a loaded dash count: a stored 500 comes back as 100.
constexpr int kMostDashes = 100;

std::string PowerKey(const std::string& name) {
    return "RunPower." + name;
}

std::string PicksKey(const std::string& name) {
    return "RunPicks." + name;
}

int NotNegative(const engine::KeyValueStore& store, const char* key, int fallback = 0) {
    return std::max(0, store.GetInt(key, fallback));
}

// The prefix keeps the two sets of figures apart: "Run" gives RunKills, "BestRun" gives
// BestRunKills.
void SaveFigures(engine::KeyValueStore& store, const char* prefix, const RunFigures& f) {
    const std::string p = prefix;
    store.SetInt(p + "LevelsWon", f.levelsWon);
    store.SetInt(p + "Kills", f.kills);
    store.SetInt(p + "Seconds", f.seconds);
    store.SetInt(p + "Dealt", f.dealt);
    store.SetInt(p + "Taken", f.taken);
    store.SetInt(p + "Xp", f.xp);
}

RunFigures LoadFigures(const engine::KeyValueStore& store, const char* prefix) {
    const std::string p = prefix;
    RunFigures f;
    f.levelsWon = NotNegative(store, (p + "LevelsWon").c_str());
    f.kills = NotNegative(store, (p + "Kills").c_str());
    f.seconds = NotNegative(store, (p + "Seconds").c_str());
    f.dealt = NotNegative(store, (p + "Dealt").c_str());
    f.taken = NotNegative(store, (p + "Taken").c_str());
    f.xp = NotNegative(store, (p + "Xp").c_str());
    return f;
}
} // namespace

void RunState::Save(engine::KeyValueStore& store, const std::vector<std::string>& powerNames) const {
    store.SetInt(kLevelKey, levelIndex);
    store.SetInt("RunPlayerLevel", build.level);
    store.SetInt("RunPlayerXp", build.xp);
    store.SetInt("RunPlayerXpToLevelUp", build.xpToLevelUp);
    store.SetInt("RunDashCount", build.dashCount);
    store.SetInt("RunPowerCount", static_cast<int>(build.powers.size()));
    // Going through the catalogue and not just the build is what clears powers left from an
    // earlier run; their old keys would otherwise be read back as held.
    for (const std::string& name : powerNames) {
        const auto held = std::find_if(build.powers.begin(), build.powers.end(),
                                       [&](const PlayerBuild::HeldPower& p) { return p.name == name; });
        if (held == build.powers.end()) {
            store.DeleteKey(PowerKey(name));
            store.DeleteKey(PicksKey(name));
            continue;
        }
        // Places start at 1 because Load takes 0 as not held: the second power in the list is
        // stored as 2.
        store.SetInt(PowerKey(name), static_cast<int>(held - build.powers.begin()) + 1);
        store.SetInt(PicksKey(name), held->picks);
    }
    SaveFigures(store, "Run", figures);
}

RunState RunState::Load(const engine::KeyValueStore& store, const std::vector<std::string>& powerNames) {
    RunState run;
    run.levelIndex = store.GetInt(kLevelKey, -1);
    // Without a valid level the remaining keys are not read, and a blank state is returned.
    if (run.levelIndex < 0) {
        return RunState{};
    }
    run.build.level = NotNegative(store, "RunPlayerLevel");
    run.build.xp = NotNegative(store, "RunPlayerXp");
    // A requirement of 0 or less would level the player up at every gain.
    run.build.xpToLevelUp = std::max(1, store.GetInt("RunPlayerXpToLevelUp", 100));
    run.build.dashCount = std::clamp(store.GetInt("RunDashCount", 0), 0, kMostDashes);
    std::vector<std::pair<int, PlayerBuild::HeldPower>> held;
    for (const std::string& name : powerNames) {
        const int place = store.GetInt(PowerKey(name), 0);
        if (place > 0) {
            // Only the lower bound is set here; PlayerBuild::ApplyTo caps the picks at what the
            // power can take.
            held.push_back({place, {name, std::max(1, store.GetInt(PicksKey(name), 1))}});
        }
    }
    // Names arrive in catalogue order, so the order of choice is restored from the places. Gaps do
    // no harm: places 1 and 3 simply become neighbours. Equal places keep catalogue order.
    std::stable_sort(held.begin(), held.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [place, power] : held) {
        run.build.powers.push_back(std::move(power));
    }
    run.figures = LoadFigures(store, "Run");
    return run;
}

// With no best run stored all figures are 0, so one level won or one kill is enough to beat it.
RunFigures RunState::LoadBest(const engine::KeyValueStore& store) {
    return LoadFigures(store, "BestRun");
}

void RunState::SaveBest(engine::KeyValueStore& store, const RunFigures& best) {
    SaveFigures(store, "BestRun", best);
}

} // namespace game
