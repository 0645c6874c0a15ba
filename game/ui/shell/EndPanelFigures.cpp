/*
 * Turns the run keeper's figures and the player's active powers into the texts and icon badges of
 * an end panel. Fill is the entry point: it writes the subtitle, the level's figures and the run's
 * figures, then calls FillPowers to rebuild the badge row. The helpers at the top only build
 * strings or set a label, and an unassigned label is skipped. The badges made are remembered in
 * _badges, so the next Fill can destroy them before adding new ones.
 */
#include "game/ui/shell/EndPanelFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/PlayerBuild.h"
#include "game/flow/RunKeeper.h"
#include "game/player/PlayerController.h"
#include "game/powers/Power.h"

namespace game {

namespace {
constexpr std::size_t kMostListed = 3; // dealers per line; the rest are summed as "others"

// "Flame Wave 945 · Dash 185", the biggest first.
std::string Ranked(const std::map<std::string, int>& counts) {
    if (counts.empty()) {
        return "none";
    }
    // A map is ordered by key, so the entries are copied out to be sorted by amount. The stable
    // sort keeps equal amounts in name order, so the same figures give the same line each time.
    std::vector<std::pair<std::string, int>> ranked(counts.begin(), counts.end());
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string line;
    int others = 0;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        // Past the limit only the amounts are summed: 50, 40, 30, 20 and 10 list the first three
        // and end in "others 30".
        if (i >= kMostListed) {
            others += ranked[i].second;
            continue;
        }
        line += (i > 0 ? ", " : "") + ranked[i].first + " " + std::to_string(ranked[i].second);
    }
    if (others > 0) {
        line += ", others " + std::to_string(others);
    }
    return line;
}

// Gives, for example, "Run: 1 level won, 37 kills, 2:05".
std::string RunLine(const char* label, const RunFigures& run) {
    return std::string(label) + std::to_string(run.levelsWon) +
           (run.levelsWon == 1 ? " level won" : " levels won") + ", " + std::to_string(run.kills) +
           " kills, " + EndPanelFigures::Duration(run.seconds);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) {
        t->text = std::move(text);
    }
}
} // namespace

// Rounds before choosing the format, so 59.6 becomes 60 and prints as "1:00", not "60 s". Negative
// times count as 0. Minutes do not roll over into hours: 3725 gives "62:05".
std::string EndPanelFigures::Duration(double seconds) {
    const long long whole = std::max(0LL, std::llround(seconds));
    if (whole < 60) {
        return std::to_string(whole) + " s";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

void EndPanelFigures::Fill() {
    const RunKeeper* run = RunKeeper::Instance();
    // Without a run keeper the panel keeps its current texts and badges.
    if (run == nullptr) {
        return;
    }
    const LevelFigures& level = run->figures();
    SetText(subtitle, !level.killedBy.empty() ? level.killedBy : defaultSubtitle);
    SetText(figures, "Time " + Duration(level.seconds) + "   Kills " + std::to_string(level.kills) +
                         "   XP " + std::to_string(level.xp) + "\nDealt: " + Ranked(level.dealt) +
                         "\nTaken: " + Ranked(level.taken));
    std::string runText;
    if (run->runEnded()) {
        runText = RunLine("Run: ", run->runAtEnd()) + "\n" +
                  (run->newBest() ? std::string("A new best run!") : RunLine("Best: ", run->best()));
    }
    // Written even when empty: if the run goes on, this clears whatever the label held before.
    SetText(runFigures, runText);
    FillPowers();
}

// A badge may already be gone, so each reference is resolved before its object is destroyed. The
// list is emptied either way.
void EndPanelFigures::ClearBadges() {
    for (const auto& badge : _badges) {
        if (engine::SceneObject* object = badge.get()) {
            gameObject().world().Destroy(object);
        }
    }
    _badges.clear();
}

void EndPanelFigures::FillPowers() {
    // Comes before the checks below, so a repeated Fill does not pile up badges, and a missing
    // player leaves the row empty.
    ClearBadges();
    const PlayerController* player = PlayerController::Instance();
    const engine::Image* badge = badgeTemplate.get();
    engine::SceneObject* row = powersRow.get();
    if (player == nullptr || badge == nullptr || row == nullptr) {
        return;
    }
    nlohmann::json shown = nlohmann::json::array();
    for (const auto& power : player->activePowers) {
        if (!power) {
            continue;
        }
        engine::Image* icon = gameObject().world().Instantiate(*badge, std::nullopt, std::nullopt, row);
        if (icon == nullptr) {
            continue;
        }
        // Sets unit scale whatever scale the template carries.
        icon->transform().setLocalScale(engine::Vec3(1.0f));
        // An evolved power swaps in its evolution icon and reads "EVO"; the others show their
        // number of picks, such as "Lv 3".
        const bool evolved = power->currentPowerState == PowerState::Evolution;
        icon->sprite = evolved ? power->powerEvolutionIcon : power->powerIcon;
        const std::string levelText = evolved ? "EVO" : "Lv " + std::to_string(PlayerBuild::Picks(*power));
        if (engine::Text* label = icon->gameObject().GetComponentInChildren<engine::Text>(true)) {
            label->text = levelText;
        }
        // Recorded so that ClearBadges can find the badge on the next Fill.
        _badges.emplace_back(&icon->gameObject());
        shown.push_back({{"power", power->powerName}, {"label", levelText}});
    }
    engine::Trace::Detail("panelPowers", [&] {
        return nlohmann::json{{"object", gameObject().name()}, {"powers", shown}};
    });
}

void EndPanelFigures::Describe(engine::TypeBuilder& t) {
    t.Field("subtitle", &EndPanelFigures::subtitle);
    t.Field("figures", &EndPanelFigures::figures);
    t.Field("runFigures", &EndPanelFigures::runFigures);
    t.Field("powersRow", &EndPanelFigures::powersRow);
    t.Field("badgeTemplate", &EndPanelFigures::badgeTemplate);
    t.Field("defaultSubtitle", &EndPanelFigures::defaultSubtitle);
    t.Operation("Fill", &EndPanelFigures::Fill);
}

} // namespace game
