/*
 * Turns haptic requests into lists of on and off milliseconds for navigator.vibrate. Create checks
 * that the browser offers that function before it hands out an instance, so the playing methods
 * don't test again. Presets have fixed lists, continuous effects are cut into 50 ms periods, and
 * both reach the page through Vibrate.
 */
#include "engine/platform/browser/BrowserHaptics.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>

namespace engine {

namespace {

// clang-format off
EM_JS(int, slingdash_can_vibrate, (), {
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});

// A pattern of `count` numbers at `pattern` (milliseconds on, off, on ...); an empty one stops.
EM_JS(void, slingdash_vibrate, (const int* pattern, int count), {
    const steps = [];
    for (let i = 0; i < count; ++i) {
        // HEAP32 is indexed in 4-byte elements, so the byte address is shifted right by two:
        // address 4096 becomes element 1024.
        steps.push(HEAP32[(pattern >> 2) + i]);
    }
    try {
        navigator.vibrate(steps.length > 0 ? steps : 0);
    } catch (e) {
        // A page that is not allowed to vibrate yet (no tap so far) plays nothing.
    }
});
// clang-format on

void Vibrate(const std::vector<int>& pattern) {
    slingdash_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

} // namespace

std::unique_ptr<BrowserHaptics> BrowserHaptics::Create(std::string& error) {
    if (slingdash_can_vibrate() == 0) {
        error = "the browser has no vibration";
        return nullptr;
    }
    return std::unique_ptr<BrowserHaptics>(new BrowserHaptics());
}

std::vector<int> BrowserHaptics::PatternOf(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::Selection:
        return {10};
    case HapticPreset::Success:
        return {30, 60, 50};
    case HapticPreset::Warning:
        return {60, 80, 60};
    case HapticPreset::Failure:
        return {80, 60, 80, 60, 140};
    case HapticPreset::LightImpact:
        return {15};
    case HapticPreset::MediumImpact:
        return {30};
    case HapticPreset::HeavyImpact:
        return {55};
    case HapticPreset::RigidImpact:
        return {12, 20, 12};
    case HapticPreset::SoftImpact:
        return {45};
    case HapticPreset::None:
        break;
    }
    return {};
}

void BrowserHaptics::Play(HapticPreset preset) {
    const std::vector<int> pattern = PatternOf(preset);
    // An empty pattern would cancel a vibration still running, so None must not reach Vibrate.
    if (!pattern.empty()) {
        Vibrate(pattern);
    }
}

void BrowserHaptics::PlayContinuous(float intensity, float sharpness, float duration) {
    // Without strength, a weaker or duller pattern buzzes in shorter pulses with longer gaps.
    const float strength = std::clamp(intensity * (0.6f + 0.4f * sharpness), 0.0f, 1.0f);
    // The cast truncates, so a duration under one millisecond counts as none and returns below.
    const int total = static_cast<int>(std::max(0.0f, duration) * 1000.0f);
    if (total <= 0 || strength <= 0.0f) {
        return;
    }
    constexpr int kPeriod = 50;
    // Strength 0.5 gives 25 ms on and 25 ms off. The floor of 5 keeps a faint effect from rounding
    // to a zero-length pulse.
    const int on = std::max(5, static_cast<int>(std::lround(strength * kPeriod)));
    std::vector<int> pattern;
    // The last pulse is cut to the time left: with 25 ms pulses, a total of 110 gives 25, 25, 25,
    // 25, 10.
    for (int elapsed = 0; elapsed < total; elapsed += kPeriod) {
        pattern.push_back(std::min(on, total - elapsed));
        pattern.push_back(kPeriod - on);
    }
    // Drops the gap after the last pulse; total is positive here, so the loop has added at least
    // one pair.
    pattern.pop_back();
    Vibrate(pattern);
}

void BrowserHaptics::Stop() {
    Vibrate({});
}

} // namespace engine
