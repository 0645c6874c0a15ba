/*
 * Polls the level's wave state each frame and turns it into two labels and a fading banner. Update
 * writes the labels first, then compares the controller's start counter with the last one seen. A
 * difference calls Announce, which sets the banner text and restarts the timer, and FadeBanner
 * advances that timer in the same frame. The banner runs on its own state, so it finishes fading
 * even if the wave controller disappears meanwhile.
 */
#include "game/ui/hud/WaveHUD.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelController.h"
#include "game/flow/WaveController.h"

namespace game {

namespace {

// Looked up afresh on each call, so no pointer is held across a change of level. Null without a
// level or without waves on it.
const WaveController* LiveWaves() {
    const LevelController* level = LevelController::Instance();
    return level != nullptr ? level->GetComponent<WaveController>() : nullptr;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) {
        t->text = text;
    }
}

} // namespace

// The wave is raised to at least 1, so a current wave of 0 out of 4 still reads "Wave 1/4".
std::string WaveHUD::WaveText(int wave, int waves) {
    return "Wave " + std::to_string(std::max(wave, 1)) + "/" + std::to_string(waves);
}

std::string WaveHUD::EnemiesText(int left, bool breather) {
    if (breather) {
        return "Wave cleared";
    }
    return std::to_string(left) + (left == 1 ? " enemy left" : " enemies left");
}

void WaveHUD::Start() {
    if (engine::CanvasGroup* group = banner.get()) {
        group->alpha = 0.0f;
    }
}

void WaveHUD::Update() {
    const WaveController* waves = LiveWaves();
    ShowLabels(waves);
    // Compares a count of starts, not the wave number. Several starts between two frames give one
    // banner, for the wave then current.
    if (waves != nullptr && waves->WaveStarts() != _seenStarts) {
        _seenStarts = waves->WaveStarts();
        Announce(*waves);
    }
    FadeBanner();
}

void WaveHUD::ShowLabels(const WaveController* waves) {
    const int count = waves != nullptr ? waves->WaveCount() : 0;
    if (count == 0) {
        SetText(waveLabel, "");
        SetText(enemiesLabel, "");
        return;
    }
    SetText(waveLabel, WaveText(waves->CurrentWave(), count));
    SetText(enemiesLabel, EnemiesText(waves->EnemiesLeft(), waves->InBreather()));
}

void WaveHUD::Announce(const WaveController& waves) {
    const int count = waves.WaveCount();
    std::string text = WaveText(waves.CurrentWave(), count);
    if (waves.CurrentWave() == count && !waves.finalWaveTitle.empty()) {
        text += "\n" + waves.finalWaveTitle;
    }
    SetText(bannerText, text);
    _bannerElapsed = 0.0f;
    _bannerShown = true;
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit("waveBanner", {{"text", text}});
    }
}

// The banner holds, then fades in scaled time: it waits while the game is paused.
void WaveHUD::FadeBanner() {
    engine::CanvasGroup* group = banner.get();
    if (group == nullptr) {
        return;
    }
    if (!_bannerShown) {
        group->alpha = 0.0f;
        return;
    }
    _bannerElapsed += engine::Time::deltaTime();
    const float past = _bannerElapsed - bannerTime;
    // With the defaults of 1.4 and 0.4, at 1.6 s `past` is 0.2 and the opacity 0.5; at 1.8 s it
    // reaches 0. The floor under bannerFade prevents a division by zero when the fade is set to 0.
    group->alpha = past <= 0.0f ? 1.0f : std::max(0.0f, 1.0f - past / std::max(bannerFade, 1e-3f));
    if (group->alpha <= 0.0f) {
        _bannerShown = false;
    }
}

void WaveHUD::Describe(engine::TypeBuilder& t) {
    t.Field("waveLabel", &WaveHUD::waveLabel);
    t.Field("enemiesLabel", &WaveHUD::enemiesLabel);
    t.Field("banner", &WaveHUD::banner);
    t.Field("bannerText", &WaveHUD::bannerText);
    t.Field("bannerTime", &WaveHUD::bannerTime).AtLeast(0).AtMost(30).Unit("s");
    t.Field("bannerFade", &WaveHUD::bannerFade).AtLeast(0).AtMost(30).Unit("s");
}

} // namespace game
