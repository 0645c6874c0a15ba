// Frames drawn into an offscreen target through a real GL context (Mesa's llvmpipe in CI) and read
// back: what the camera sees must land where the camera math says it does.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/platform/OffscreenView.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/render/ViewProjection.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "tests/support/TestWorld.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 270;
constexpr int kHeight = 480;
const Vec3 kPlayerAt{-2.0f, 1.0f, -3.0f};
const Vec3 kEnemyAt{2.0f, 1.0f, 3.0f};
const Color kFloorTint{0.30f, 0.42f, 0.30f, 1.0f};
const Color kPlayerTint{0.15f, 0.45f, 0.95f, 1.0f};
const Color kEnemyTint{0.90f, 0.25f, 0.20f, 1.0f};

float Distance(const Color& a, const Color& b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// Pixel (from the top-left) that `world` projects to, the way the GL matrices put it.
Vec2 PixelOf(const engine::ViewProjection& view, const Vec3& world) {
    const glm::vec4 clip = view.viewProjection * glm::vec4(world, 1.0f);
    const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
    return Vec2((ndc.x * 0.5f + 0.5f) * kWidth, (0.5f - ndc.y * 0.5f) * kHeight);
}

// Mean of the 3 x 3 pixels around `pixel`.
Color Sample(const engine::PixelImage& image, const Vec2& pixel) {
    Color sum{0, 0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const Color c = image.At(static_cast<int>(pixel.x) + dx, static_cast<int>(pixel.y) + dy);
            sum = Color{sum.r + c.r / 9, sum.g + c.g / 9, sum.b + c.b / 9, sum.a + c.a / 9};
        }
    }
    return sum;
}

// The pixel nearest in colour to `wanted` in a square of `radius` around `pixel`.
Color Nearest(const engine::PixelImage& image, const Vec2& pixel, int radius, const Color& wanted) {
    Color best{0, 0, 0, 0};
    float bestDistance = 1e9f;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const Color c = image.At(static_cast<int>(pixel.x) + dx, static_cast<int>(pixel.y) + dy);
            if (Distance(c, wanted) < bestDistance) {
                best = c;
                bestDistance = Distance(c, wanted);
            }
        }
    }
    return best;
}

// Saves a picture for a failure message to show.
std::string KeepPicture(const engine::PixelImage& image, const std::string& name) {
    const std::string path = ::testing::TempDir() + "offscreen-" + name + ".png";
    return image.SavePng(path) ? path : "(not saved)";
}

engine::MeshRenderer* AddMesh(engine::World& world, const std::string& name, const std::string& mesh,
                              const Vec3& position, const Vec3& scale, const Color& tint) {
    SceneObject* object = world.CreateObject(name);
    object->transform().setPosition(position);
    object->transform().setLocalScale(scale);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material()->SetColor("_Tint", tint);
    return renderer;
}

// Straight down from 18 m with world +z at the top of the screen.
engine::Camera* AddTopDownCamera(engine::World& world) {
    SceneObject* object = world.CreateObject("Main Camera");
    object->setTag("MainCamera");
    object->transform().setPosition(Vec3(0.0f, 18.0f, 0.0f));
    object->transform().setRotation(engine::math::LookRotation(Vec3(0, -1, 0), engine::math::Forward));
    return object->AddComponent<engine::Camera>();
}

// A 10 x 14 m floor (the screen shows about 12 x 21 m, so its edges are in view), the player and
// one enemy.
struct Arena {
    test::TestWorld tw;
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* floor = nullptr;
    engine::MeshRenderer* player = nullptr;
    engine::MeshRenderer* enemy = nullptr;

    Arena() {
        engine::Screen::SetResolution(kWidth, kHeight);
        camera = AddTopDownCamera(tw.world());
        floor = AddMesh(tw.world(), "Floor", "quad", Vec3(0.0f), Vec3(10.0f, 1.0f, 14.0f), kFloorTint);
        floor->material()->shader = "ground";
        player = AddMesh(tw.world(), "Player", "capsule", kPlayerAt, Vec3(1.0f), kPlayerTint);
        enemy = AddMesh(tw.world(), "Enemy", "capsule", kEnemyAt, Vec3(1.0f), kEnemyTint);
    }
    ~Arena() { engine::Screen::Reset(); }

    engine::ViewProjection view() const {
        return engine::ViewProjection::Of(*camera, static_cast<float>(kWidth) / kHeight);
    }
};

// One hidden window with its context, a renderer and a portrait target, for a whole suite.
class OffscreenRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // No display needed; CI has none.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        offscreen = engine::OffscreenView::Create({kWidth, kHeight}, error).release();
    }
    static void TearDownTestSuite() {
        delete offscreen;
        offscreen = nullptr;
    }
    // A missing context is a failure, never a skip: the picture is what these tests are about.
    void SetUp() override { ASSERT_NE(offscreen, nullptr) << "no offscreen GL: " << error; }

    engine::PixelImage Draw(engine::World& world) {
        offscreen->Draw(world);
        return offscreen->ReadPixels();
    }
    engine::RenderStats stats() const { return offscreen->renderer().stats(); }

    static engine::OffscreenView* offscreen;
    static std::string error;
};

engine::OffscreenView* OffscreenRenderTest::offscreen = nullptr;
std::string OffscreenRenderTest::error;

TEST_F(OffscreenRenderTest, TheFloorThePlayerAndTheEnemyAreWhereTheCameraPutsThem) {
    Arena arena;
    const engine::PixelImage image = Draw(arena.tw.world());
    const engine::ViewProjection view = arena.view();

    // The GL matrices and the camera's own projection (touches, bars) agree on where things are,
    // and the camera keeps world +x to the right and world +z up.
    for (const Vec3& p : {kPlayerAt, kEnemyAt}) {
        const Vec3 screen = arena.camera->WorldToScreenPoint(p);
        const Vec2 pixel = PixelOf(view, p);
        EXPECT_NEAR(screen.x, pixel.x, 0.5f);
        EXPECT_NEAR(kHeight - screen.y, pixel.y, 0.5f);
    }
    const Vec2 player = PixelOf(view, kPlayerAt + Vec3(0, 1, 0));
    const Vec2 enemy = PixelOf(view, kEnemyAt + Vec3(0, 1, 0));
    EXPECT_LT(player.x, kWidth / 2.0f);
    EXPECT_GT(enemy.x, kWidth / 2.0f);
    EXPECT_GT(player.y, kHeight / 2.0f) << "lower z is lower on screen";
    EXPECT_LT(enemy.y, kHeight / 2.0f);

    const Color playerPixel = Sample(image, player);
    EXPECT_GT(playerPixel.b, playerPixel.r + 0.3f) << "the player reads blue";
    const Color enemyPixel = Sample(image, enemy);
    EXPECT_GT(enemyPixel.r, enemyPixel.b + 0.3f) << "the enemy reads red";

    const Color floorPixel = Sample(image, PixelOf(view, Vec3(2.5f, 0.0f, -4.0f)));
    EXPECT_GT(floorPixel.g, floorPixel.r + 0.05f) << "the floor keeps its green tint";
    EXPECT_LT(Distance(floorPixel, kFloorTint), 0.25f) << "lit about as bright as its tint";
    const Color beyond = Sample(image, PixelOf(view, Vec3(0.0f, 0.0f, 9.0f)));
    EXPECT_LT(Distance(beyond, engine::Renderer::ClearColor()), 0.02f) << "past the floor's edge";
    EXPECT_EQ(image.At(0, 0).a, 1.0f);
}

TEST_F(OffscreenRenderTest, CharactersStandOnADarkContactBlob) {
    Arena arena;
    const engine::PixelImage image = Draw(arena.tw.world());
    const engine::ViewProjection view = arena.view();
    // Just outside the torso (radius 0.5), against open floor a few metres away.
    const Color nearBody = Sample(image, PixelOf(view, Vec3(kPlayerAt.x + 0.65f, 0.0f, kPlayerAt.z)));
    const Color openFloor = Sample(image, PixelOf(view, Vec3(kPlayerAt.x + 3.0f, 0.0f, kPlayerAt.z)));
    EXPECT_LT(nearBody.g, openFloor.g * 0.85f);
}

TEST_F(OffscreenRenderTest, FrostTintsAnEnemyTowardIce) {
    Arena arena;
    const Vec2 pixel = PixelOf(arena.view(), kEnemyAt + Vec3(0, 1, 0));
    const Color ice{0.58f, 0.86f, 1.0f, 1.0f};
    std::vector<Color> seen;
    for (float frost : {0.0f, 0.5f, 1.0f}) {
        arena.enemy->material()->SetFloat("_Frostlevel", frost);
        seen.push_back(Sample(Draw(arena.tw.world()), pixel));
    }
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GT(seen[i].b, seen[i - 1].b + 0.1f) << "frost step " << i;
        EXPECT_LT(Distance(seen[i], ice), Distance(seen[i - 1], ice)) << "frost step " << i;
    }
}

// Things drawn over the meshes: each is added to the arena and must show its colour where it was put.
struct OverlayCase {
    const char* name;
    // Adds the thing and returns the pixel (from the top-left) where it must show.
    std::function<Vec2(Arena&)> add;
    Color expected;
};

class OffscreenOverlayTest : public OffscreenRenderTest, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(OffscreenOverlayTest, ShowsWhereItWasPut) {
    Arena arena;
    const Vec2 pixel = GetParam().add(arena);
    const engine::PixelImage image = Draw(arena.tw.world());
    const Color seen = Nearest(image, pixel, 6, GetParam().expected);
    EXPECT_LT(Distance(seen, GetParam().expected), 0.2f)
        << "at " << pixel.x << ", " << pixel.y << ": " << seen.r << " " << seen.g << " " << seen.b
        << "; picture " << KeepPicture(image, GetParam().name);
    const Color without = [&] {
        Arena bare;
        return Nearest(Draw(bare.tw.world()), pixel, 6, GetParam().expected);
    }();
    EXPECT_GT(Distance(without, GetParam().expected), 0.3f) << "the arena alone does not show it";
}

const Color kYellow{1.0f, 0.9f, 0.1f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kMagenta{0.9f, 0.1f, 0.8f, 1.0f};

Vec2 AddLine(Arena& arena) {
    SceneObject* object = arena.tw->CreateObject("Line");
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->positions = {Vec3(-3.0f, 0.1f, 0.0f), Vec3(3.0f, 0.1f, 0.0f)};
    line->width = 0.4f;
    line->startColor = kYellow;
    line->endColor = kYellow;
    return PixelOf(arena.view(), Vec3(0.0f, 0.1f, 0.0f));
}

Vec2 AddParticles(Arena& arena) {
    SceneObject* object = arena.tw->CreateObject("Sparks");
    object->transform().setPosition(Vec3(0.0f, 0.5f, 0.0f));
    auto* effect = object->AddComponent<engine::ParticleEffect>();
    effect->shapeRadius = 0.0f;
    effect->startSpeed = 0.0f;
    effect->startSize = 1.5f;
    effect->startColor = kYellow;
    effect->Emit(3);
    return PixelOf(arena.view(), Vec3(0.0f, 0.5f, 0.0f));
}

Vec2 AddWorldText(Arena& arena) {
    SceneObject* object = arena.tw->CreateObject("Popup");
    object->transform().setPosition(Vec3(0.0f, 2.0f, 0.0f));
    auto* text = object->AddComponent<engine::TextMesh>();
    text->text = "88";
    text->fontSize = 72.0f;
    text->color = kWhite;
    text->ForceMeshUpdate();
    return PixelOf(arena.view(), Vec3(0.0f, 2.0f, 0.0f));
}

// A bar at reference pixels (20, 20) to (220, 60): half that on the 270 x 480 target.
Vec2 AddInterfaceBar(Arena& arena) {
    SceneObject* canvas = arena.tw->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    SceneObject* bar = arena.tw->CreateObject("Bar", canvas);
    auto* rect = bar->AddComponent<engine::RectTransform>();
    rect->anchorMin = Vec2(0.0f);
    rect->anchorMax = Vec2(0.0f);
    rect->pivot = Vec2(0.0f);
    rect->anchoredPosition = Vec2(20.0f);
    rect->sizeDelta = Vec2(200.0f, 40.0f);
    bar->AddComponent<engine::Image>()->color = kMagenta;
    return Vec2(60.0f, kHeight - 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OffscreenOverlayTest,
                         ::testing::Values(OverlayCase{"LineRenderer", AddLine, kYellow},
                                           OverlayCase{"Particles", AddParticles, kYellow},
                                           OverlayCase{"WorldText", AddWorldText, kWhite},
                                           OverlayCase{"InterfaceImage", AddInterfaceBar, kMagenta}),
                         [](const ::testing::TestParamInfo<OverlayCase>& param) { return param.param.name; });

struct CrowdCase {
    const char* name;
    bool ownTints;
};

class OffscreenCrowdTest : public OffscreenRenderTest, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(OffscreenCrowdTest, AHundredSpheresTakeOneDrawCall) {
    test::TestWorld tw;
    engine::Screen::SetResolution(kWidth, kHeight);
    AddTopDownCamera(tw.world());
    for (int i = 0; i < 100; ++i) {
        const Vec3 at(static_cast<float>(i % 10) - 4.5f, 0.5f, static_cast<float>(i / 10) * 1.5f - 7.0f);
        const float shade = GetParam().ownTints ? static_cast<float>(i) / 100.0f : 0.5f;
        AddMesh(tw.world(), "Ball", "sphere", at, Vec3(0.8f), Color{0.9f, shade, 0.2f, 1.0f});
    }
    const engine::PixelImage image = Draw(tw.world());
    engine::Screen::Reset();
    EXPECT_GE(stats().drawCalls, 1);
    EXPECT_LE(stats().drawCalls, 2);
    EXPECT_EQ(stats().instances, 100);
    // And they were drawn: a good share of the screen is their red.
    int reddish = 0;
    for (int y = 0; y < kHeight; y += 4) {
        for (int x = 0; x < kWidth; x += 4) {
            const Color c = image.At(x, y);
            reddish += c.r > 0.5f && c.r > c.b + 0.3f ? 1 : 0;
        }
    }
    EXPECT_GT(reddish, 100);
}

INSTANTIATE_TEST_SUITE_P(Tints, OffscreenCrowdTest,
                         ::testing::Values(CrowdCase{"SameTint", false}, CrowdCase{"EachItsOwnTint", true}),
                         [](const ::testing::TestParamInfo<CrowdCase>& param) { return param.param.name; });

} // namespace

namespace {

// A picture from the sprite library shows on an interface image: its own colours, right side up,
// where a name the library does not know is a plain box in the image's colour.
TEST_F(OffscreenRenderTest, InterfaceSpritesShowTheirPictureRightSideUp) {
    Arena arena;
    engine::PixelImage picture;
    picture.width = 8;
    picture.height = 8;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool top = y < 4;
            picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(top ? 230 : 20), 20,
                                                     static_cast<std::uint8_t>(top ? 20 : 230), 255});
        }
    }
    arena.tw->GetService<engine::SpriteLibrary>().Add("test-flag", std::move(picture));
    SceneObject* canvas = arena.tw->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Reference pixels (20, 20) to (220, 220): (10, 370) to (110, 470) from the target's top-left.
    for (const auto& [name, x] : {std::pair{"test-flag", 20.0f}, std::pair{"unknown-sprite", 300.0f}}) {
        SceneObject* flag = arena.tw->CreateObject(name, canvas);
        auto* rect = flag->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.0f);
        rect->anchoredPosition = Vec2(x, 20.0f);
        rect->sizeDelta = Vec2(200.0f);
        auto* image = flag->AddComponent<engine::Image>();
        image->sprite = name;
        image->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
    const engine::PixelImage image = Draw(arena.tw.world());
    const Color red{0.9f, 0.08f, 0.08f, 1.0f};
    const Color blue{0.08f, 0.08f, 0.9f, 1.0f};
    EXPECT_LT(Distance(Sample(image, {60, 390}), red), 0.15f) << KeepPicture(image, "sprite");
    EXPECT_LT(Distance(Sample(image, {60, 450}), blue), 0.15f) << KeepPicture(image, "sprite");
    EXPECT_LT(Distance(Sample(image, {200, 420}), kWhite), 0.1f) << "an unknown sprite is a plain box";
}

} // namespace
