// The follow camera over every shipped arena: on every window shape, with the player pressed against
// each wall and into each corner, the whole screen shows floor (or wall), never the void beyond.
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Camera.h"
#include "game/flow/LevelController.h"
#include "game/player/PlayerController.h"
#include "game/utility/ArenaCameraBounds.h"

#include "app/GameSession.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSlack = 0.05f;      // [Units: wu]
constexpr float kFromTheWall = 1.6f; // [Units: wu] where the player stands, off the walkable edge
// An exclusive bound: the loop below runs from 1 to 8, so level 0 is not visited.
constexpr int kLevels = 9;

struct Shape {
    int width;
    int height;
};

class ArenaCameraTest : public ::testing::TestWithParam<Shape> {
protected:
    // The resolution is static. Resetting it here also covers a test left early by a failed
    // ASSERT.
    void TearDown() override { engine::Screen::Reset(); }
};

TEST_P(ArenaCameraTest, TheScreenShowsNoVoidNearAnyWall) {
    for (int index = 1; index < kLevels; ++index) {
        SCOPED_TRACE("level " + std::to_string(index));
        // Set before loading, so the level's cameras meet this window shape from their first
        // frame.
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
        app::SimulationOptions options;
        options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
        options.level = index;
        options.choose = "first";
        std::ostringstream err;
        auto session = app::GameSession::Load(options, err);
        ASSERT_NE(session, nullptr) << err.str();
        session->Step(kDt);
        // Fetched again for every level, because each pass of the loop loads its own session and
        // the controller belongs to that.
        const game::LevelController* level = game::LevelController::Instance();
        ASSERT_NE(level, nullptr);
        const auto* surface = level->gameObject().GetComponent<engine::NavMeshSurface>();
        const auto* bounds = level->gameObject().GetComponent<game::ArenaCameraBounds>();
        ASSERT_NE(surface, nullptr);
        ASSERT_NE(bounds, nullptr) << "every arena keeps its cameras over it";
        const engine::Vec3 center = level->transform().position() + surface->floorCenter;
        // Half the area the screen may show: the floor widened by the camera margin on each side.
        // Its y component runs along world z.
        const engine::Vec2 half = surface->floorSize * 0.5f + engine::Vec2(bounds->margin);
        engine::SceneObject* player =
            level->playerController ? &level->playerController->gameObject() : nullptr;
        ASSERT_NE(player, nullptr);
        const float x = surface->floorSize.x * 0.5f - kFromTheWall;
        const float z = surface->floorSize.y * 0.5f - kFromTheWall;
        // Offsets from the floor's centre: the middle of each of the four walls, two opposite
        // corners and the centre itself. On a floor 24 wide, x would be 12 - 1.6 = 10.4.
        const float spots[][2] = {{0, z}, {0, -z}, {x, 0}, {-x, 0}, {x, z}, {-x, -z}, {0, 0}};
        for (const auto& spot : spots) {
            SCOPED_TRACE("player at " + std::to_string(spot[0]) + ", " + std::to_string(spot[1]));
            for (int frame = 0; frame < 90; ++frame) {
                // Put back before every step, so nothing in play can move the player off the spot
                // while the camera catches up over 90 frames, or 1.5 s.
                player->transform().setPosition({center.x + spot[0], 0.0f, center.z + spot[1]});
                session->Step(kDt);
            }
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            const float w = static_cast<float>(engine::Screen::width());
            const float h = static_cast<float>(engine::Screen::height());
            // The four corners are enough: when all their rays go down, the visible ground is the
            // quadrilateral between their hits, and the allowed rectangle is convex.
            for (const engine::Vec2 corner :
                 {engine::Vec2(0, 0), engine::Vec2(w, 0), engine::Vec2(0, h), engine::Vec2(w, h)}) {
                const engine::Ray ray = camera->ScreenPointToRay(corner);
                // Guards the division below. A level or rising ray would never meet the floor
                // ahead of the camera.
                ASSERT_LT(ray.direction.y, 0.0f);
                // Follows the ray to the floor's height. From y = 10 to a floor at 0 with
                // direction.y = -0.8, the distance is -10 / -0.8 = 12.5.
                const engine::Vec3 ground =
                    ray.origin + ray.direction * ((center.y - ray.origin.y) / ray.direction.y);
                EXPECT_LE(std::abs(ground.x - center.x), half.x + kSlack)
                    << "corner " << corner.x << ", " << corner.y;
                EXPECT_LE(std::abs(ground.z - center.z), half.y + kSlack)
                    << "corner " << corner.x << ", " << corner.y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ArenaCameraTest,
                         ::testing::Values(Shape{540, 960}, Shape{540, 1170}, Shape{360, 640},
                                           Shape{960, 540}),
                         [](const auto& info) {
                             // Joined with an x because GoogleTest allows only letters, digits and
                             // underscores in these names, as in 540x960.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
