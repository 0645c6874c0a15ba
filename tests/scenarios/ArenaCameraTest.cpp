// The follow camera over the shipped arena: on every window shape, with the player pressed against
// each wall and into each corner, the whole screen shows floor (or wall), never the void beyond.
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

#include "app/GameSession.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSlack = 0.05f; // [Units: wu]

struct Shape {
    int width;
    int height;
    int level;        // index in the set
    const char* root; // the level's object
    float halfWidth;  // the arena's floor and the walls around it, on the ground plane
    float halfDepth;
};

class ArenaCameraTest : public ::testing::TestWithParam<Shape> {
protected:
    void TearDown() override { engine::Screen::Reset(); }
};

TEST_P(ArenaCameraTest, TheScreenShowsNoVoidNearAnyWall) {
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    app::SimulationOptions options;
    options.content = std::string(SLINGDASH_SOURCE_DIR) + "/content";
    options.level = GetParam().level;
    options.choose = "first";
    std::ostringstream err;
    auto session = app::GameSession::Load(options, err);
    ASSERT_NE(session, nullptr) << err.str();
    session->Step(kDt);
    engine::SceneObject* player = session->world().Find(std::string(GetParam().root) + "/Player");
    const float kHalfWidth = GetParam().halfWidth;
    const float kHalfDepth = GetParam().halfDepth;
    ASSERT_NE(player, nullptr);
    const float spots[][2] = {{0, 14.4f},     {0, -14.4f},      {11.4f, 0}, {-11.4f, 0},
                              {11.4f, 14.4f}, {-11.4f, -14.4f}, {0, 0}};
    for (const auto& spot : spots) {
        SCOPED_TRACE("player at " + std::to_string(spot[0]) + ", " + std::to_string(spot[1]));
        for (int frame = 0; frame < 90; ++frame) {
            player->transform().setPosition({spot[0], 0.0f, spot[1]});
            session->Step(kDt);
        }
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        for (const engine::Vec2 corner :
             {engine::Vec2(0, 0), engine::Vec2(w, 0), engine::Vec2(0, h), engine::Vec2(w, h)}) {
            const engine::Ray ray = camera->ScreenPointToRay(corner);
            ASSERT_LT(ray.direction.y, 0.0f);
            const engine::Vec3 ground = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
            EXPECT_LE(std::abs(ground.x), kHalfWidth + kSlack) << "corner " << corner.x << ", " << corner.y;
            EXPECT_LE(std::abs(ground.z), kHalfDepth + kSlack) << "corner " << corner.x << ", " << corner.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ArenaCameraTest,
    ::testing::Values(Shape{540, 960, 1, "Level 1", 13, 16}, Shape{540, 1170, 1, "Level 1", 13, 16},
                      Shape{360, 640, 1, "Level 1", 13, 16}, Shape{960, 540, 1, "Level 1", 13, 16},
                      Shape{540, 1170, 2, "Crossfire", 16, 11}, Shape{540, 960, 2, "Crossfire", 16, 11},
                      Shape{960, 540, 3, "Crowded Hall", 10, 18}),
    [](const auto& info) {
        return "Level" + std::to_string(info.param.level) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

} // namespace
