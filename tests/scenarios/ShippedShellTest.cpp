// The shipped shell's wiring, on the real content: what its buttons do under a finger.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/shell/UIPanel.h"

#include "app/GameSession.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

std::unique_ptr<app::GameSession> LoadShipped() {
    app::SimulationOptions options;
    options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
    options.choose = "first";
    std::ostringstream err;
    auto session = app::GameSession::Load(options, err);
    EXPECT_NE(session, nullptr) << err.str();
    return session;
}

// Every button of the shell, in whichever panel: held, its label (or picture) sits lower on the
// screen; let go, it is back where it was. (How a finger presses a button is the button's own test.)
TEST(ShippedShell, EveryButtonPushesItsLabelDownWhileHeld) {
    auto session = LoadShipped();
    ASSERT_NE(session, nullptr);
    session->Step(kDt);
    engine::SceneObject* shell = session->world().Find("Shell UI");
    ASSERT_NE(shell, nullptr);
    for (game::UIPanel* panel : shell->GetComponentsInChildren<game::UIPanel>(true)) {
        panel->Show(); // a hidden panel's buttons take no taps
    }
    for (int frame = 0; frame < 60; ++frame) {
        session->Step(kDt);
    }
    const std::vector<engine::Button*> buttons = shell->GetComponentsInChildren<engine::Button>(true);
    ASSERT_FALSE(buttons.empty());
    for (engine::Button* button : buttons) {
        SCOPED_TRACE(button->gameObject().name());
        ASSERT_FALSE(button->gameObject().transform().children().empty());
        const auto* face = button->gameObject()
                               .transform()
                               .children()
                               .front()
                               ->gameObject()
                               .GetComponent<engine::RectTransform>();
        ASSERT_NE(face, nullptr);
        const float resting = face->canvasRect().min.y;
        button->SetPressed(true);
        EXPECT_LT(face->canvasRect().min.y, resting);
        button->SetPressed(false);
        EXPECT_EQ(face->canvasRect().min.y, resting);
    }
}

} // namespace
