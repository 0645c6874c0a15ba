/*
 * Keeps a small on-screen element at the player's position and fills its dash and health bars.
 * Position and both bars are recomputed in LateUpdate from the current player, and each step
 * returns early when what it needs is absent. The notches are not polled: they are rebuilt when
 * PlayerMovement raises OnChangedDashCount, to which the component is subscribed from Awake to
 * OnDestroy. Health glides from lastHealth to the current value, while the dash fills are set
 * directly.
 */
#include "game/ui/hud/PlayerInfoUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UtilClass.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/hud/Glide.h"

namespace game {

void PlayerInfoUI::Awake() {
    PlayerMovement::OnChangedDashCount.Add(this, &PlayerInfoUI::OnChangedDashCount);
}

// Removes the same object and method pair that Awake added, so the static event keeps no entry for
// a destroyed component.
void PlayerInfoUI::OnDestroy() {
    PlayerMovement::OnChangedDashCount.Remove(this, &PlayerInfoUI::OnChangedDashCount);
}

void PlayerInfoUI::LateUpdate() {
    UpdatePosition();
    UpdateDashBar();
    UpdateHealthBar();
}

void PlayerInfoUI::OnChangedDashCount(int dashCount) {
    // Clearing comes before the checks, so a count of zero leaves the bar without notches. It also
    // makes the list start at index 0, which the positions below are computed from.
    ClearNotches();
    const engine::RectTransform* parent = notchParent.get();
    if (parent == nullptr || !dashBarNotchTemplate || dashCount <= 0) {
        return;
    }
    for (int i = 0; i < dashCount; ++i) {
        AddNotch();
    }
    // Each notch marks the right end of one charge's segment; the last sits at the full width.
    const float segment = parent->rect().size().x / static_cast<float>(dashCount);
    // A parent 120 wide with three charges has segments of 40, so the notches go to 40, 80 and
    // 120.
    for (std::size_t k = 0; k < dashBarNotches.size(); ++k) {
        if (engine::RectTransform* notch = dashBarNotches[k].get()) {
            notch->anchoredPosition = engine::Vec2(static_cast<float>(k + 1) * segment, 0.0f);
        }
    }
}

// Relies on OnChangedDashCount having checked that both the template and notchParent are set;
// neither is tested again here.
void PlayerInfoUI::AddNotch() {
    engine::RectTransform* notch = gameObject().world().Instantiate(*dashBarNotchTemplate);
    if (notch == nullptr) {
        return;
    }
    notch->SetParent(&notchParent->transform(), true);
    // Set after parenting, so that whatever scale the move to the new parent leaves is replaced by
    // 1.
    notch->transform().setLocalScale(engine::Vec3(1.0f));
    dashBarNotches.emplace_back(notch);
}

void PlayerInfoUI::ClearNotches() {
    // A notch may already be gone with its parent, hence the null check. The whole scene object is
    // destroyed, not just its RectTransform.
    for (auto it = dashBarNotches.rbegin(); it != dashBarNotches.rend(); ++it) {
        if (engine::RectTransform* notch = it->get()) {
            gameObject().world().Destroy(&notch->gameObject());
        }
    }
    dashBarNotches.clear();
}

void PlayerInfoUI::UpdatePosition() {
    const PlayerController* player = PlayerController::Instance();
    engine::Camera* camera = UtilClass::MainCamera();
    engine::RectTransform* element = rectTransform.get();
    if (player == nullptr || camera == nullptr || element == nullptr) {
        return;
    }
    const engine::Vec3 screen = camera->WorldToScreenPoint(player->transform().position());
    const engine::Vec2 pixels(static_cast<float>(camera->pixelWidth()),
                              static_cast<float>(camera->pixelHeight()));
    // Dividing pixels by the camera's size gives a fraction of the screen: x = 270 on a camera 540
    // pixels wide becomes 0.5.
    const engine::Vec2 viewport = engine::Vec2(screen) / pixels;
    element->anchoredPosition = viewport + offset;
}

void PlayerInfoUI::UpdateDashBar() {
    const PlayerController* player = PlayerController::Instance();
    const PlayerMovement* movement = player != nullptr ? player->movement.get() : nullptr;
    if (movement == nullptr || movement->dashCount <= 0) {
        return;
    }
    const float count = static_cast<float>(movement->dashCount);
    const float available = static_cast<float>(movement->dashesAvailable) / count;
    const float cooldownElapsed = movement->DashCooldownElapsedTime();
    // At zero no charge is coming back, and the second fill keeps its last amount.
    if (cooldownElapsed != 0.0f) {
        if (engine::Image* filling = dashFillingImage.get()) {
            const float next = static_cast<float>(movement->dashesAvailable + 1) / count;
            const float progress = std::clamp(cooldownElapsed / movement->dashCooldown, 0.0f, 1.0f);
            // Moves from the charges in hand to one more. With 2 of 4 available and half the
            // cooldown elapsed, available is 0.5, next is 0.75 and the fill is 0.625.
            filling->fillAmount = available + (next - available) * progress;
        }
    }
    if (engine::Image* fill = dashFillImage.get()) {
        fill->fillAmount = available;
    }
}

void PlayerInfoUI::UpdateHealthBar() {
    const PlayerController* player = PlayerController::Instance();
    if (player == nullptr || lastHealth == player->currentHealth) {
        return;
    }
    const int currentHealth = player->currentHealth;
    healthElapsed += engine::Time::deltaTime();
    // A drop from 100 to 80 with time and speed at 1 shows 95 after a quarter of a second, a fill
    // of 0.95 when maxHealth is 100.
    const float shown = GlideValue(lastHealth, currentHealth, healthElapsed, time, speed);
    if (engine::Image* fill = healthFillImage.get()) {
        fill->fillAmount = player->maxHealth != 0 ? shown / static_cast<float>(player->maxHealth) : 0.0f;
    }
    // lastHealth changes only here, so it stays the fixed start of the glide while the glide runs.
    // Resetting healthElapsed lets the next one begin at its own start.
    if (std::abs(shown - static_cast<float>(currentHealth)) < kGlideSettleDistance) {
        lastHealth = currentHealth;
        healthElapsed = 0.0f;
    }
}

void PlayerInfoUI::Describe(engine::TypeBuilder& t) {
    t.Field("rectTransform", &PlayerInfoUI::rectTransform);
    t.Field("dashFillingImage", &PlayerInfoUI::dashFillingImage);
    t.Field("dashFillImage", &PlayerInfoUI::dashFillImage);
    t.Field("dashBarNotchTemplate", &PlayerInfoUI::dashBarNotchTemplate);
    t.Field("notchParent", &PlayerInfoUI::notchParent);
    t.Field("healthFillImage", &PlayerInfoUI::healthFillImage);
    t.Field("speed", &PlayerInfoUI::speed).AtLeast(0); // a factor of the glides' pace
    t.Field("offset", &PlayerInfoUI::offset).Unit("px");
    t.Operation("OnChangedDashCount", &PlayerInfoUI::OnChangedDashCount);
    t.Operation("ClearNotches", &PlayerInfoUI::ClearNotches);
}

} // namespace game
