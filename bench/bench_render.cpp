// The stress scene drawn offscreen at the phone's 540 x 960: an arena floor with walls and
// obstacles, enemy characters (torso, head, two eyes each), 500 XP gems, 50 bullets, a few hundred
// particles and some rising numbers, seen by the game's follow camera. Each frame is drawn and
// waited for (glFinish), so the time includes the software rasteriser's work, not just the calls.
// Two layouts: everything in view (the worst case, at 100, 300 and 1,000 enemies), and 300
// enemies scattered over a 60 x 60 arena as in the simulation's stress scene, where the view
// volume test leaves most of them out. Figures come beside a baseline from the same run: the
// arena alone.
//
// Counters per frame: drawCalls (the goal is a few dozen, not one per object), instances and
// triangles. Needs a GL context: SDL_VIDEODRIVER=offscreen gives Mesa's llvmpipe with no display.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/platform/OffscreenView.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/ViewProjection.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/Renderer.h"

#include "bench/TimingReporter.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kGems = 500;
constexpr int kBullets = 50;
constexpr int kEffects = 10;
constexpr int kParticlesPerEffect = 40;
constexpr int kPopups = 10;

// The window, context, renderer and target for the whole program.
struct Gpu {
    std::unique_ptr<engine::OffscreenView> view;
    std::string error;

    static Gpu& Get() {
        static Gpu gpu = [] {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            Gpu made;
            made.view = engine::OffscreenView::Create({kWidth, kHeight}, made.error);
            return made;
        }();
        return gpu;
    }
};

// Everything on the part of the floor the camera sees (the worst case), or scattered over a
// 60 x 60 arena around the player as the simulation's stress scene has them (most out of view).
enum class Layout { AllInView, Scattered };

struct Scene {
    engine::World world;
    std::mt19937 random{7};
    Layout layout;
    float half;
    engine::ViewProjection view;

    SceneObject* Mesh(const std::string& name, const std::string& mesh, const Vec3& position,
                      const Vec3& scale, const Color& tint, SceneObject* parent = nullptr,
                      const std::string& shader = "") {
        SceneObject* object = world.CreateObject(name, parent);
        object->transform().setLocalPosition(position);
        object->transform().setLocalScale(scale);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->mesh = mesh;
        renderer->material()->shader = shader;
        renderer->material()->SetColor("_Tint", tint);
        return object;
    }

    Vec3 Spot(float y) {
        if (layout == Layout::Scattered) {
            std::uniform_real_distribution<float> radius(4.0f, 28.0f);
            std::uniform_real_distribution<float> turn(0.0f, 6.2831853f);
            const float r = radius(random);
            const float a = turn(random);
            return Vec3(r * std::sin(a), y, r * std::cos(a));
        }
        // Drawn until the camera sees the spot with a metre to spare.
        std::uniform_real_distribution<float> x(-10.0f, 10.0f);
        std::uniform_real_distribution<float> z(-8.0f, 16.0f);
        for (;;) {
            const Vec3 spot(x(random), y, z(random));
            if (view.Sees(spot, -1.0f)) {
                return spot;
            }
        }
    }

    void Arena() {
        const float side = half * 2.0f;
        Mesh("Ground", "quad", Vec3(0.0f), Vec3(side, 1.0f, side), Color{0.3f, 0.36f, 0.3f, 1.0f}, nullptr,
             "ground");
        const Color wall{0.42f, 0.44f, 0.52f, 1.0f};
        Mesh("Wall North", "box", Vec3(0, 1, half), Vec3(side, 2, 1), wall);
        Mesh("Wall South", "box", Vec3(0, 1, -half), Vec3(side, 2, 1), wall);
        Mesh("Wall West", "box", Vec3(-half, 1, 0), Vec3(1, 2, side), wall);
        Mesh("Wall East", "box", Vec3(half, 1, 0), Vec3(1, 2, side), wall);
        const Color stone{0.58f, 0.55f, 0.5f, 1.0f};
        Mesh("Pillar West", "cylinder", Vec3(-6, 1, 4), Vec3(2, 2, 2), stone);
        Mesh("Pillar East", "cylinder", Vec3(6, 1, 8), Vec3(2, 2, 2), stone);
        Mesh("Low Wall", "box", Vec3(0, 0.5f, 12), Vec3(8, 1, 1), stone);
        Mesh("Crates", "box", Vec3(-8, 0.75f, -4), Vec3(3, 1.5f, 2), Color{0.62f, 0.45f, 0.28f, 1.0f});
        SceneObject* camera = world.CreateObject("Main Camera");
        camera->setTag("MainCamera");
        const Vec3 offset(0.0f, 20.0f, -9.0f);
        camera->transform().setPosition(Vec3(0.0f, 0.0f, 2.0f) + offset);
        camera->transform().setRotation(engine::math::LookRotation(-offset));
        auto* lens = camera->AddComponent<engine::Camera>();
        lens->fieldOfView = 50.0f;
        view = engine::ViewProjection::Of(*lens, static_cast<float>(kWidth) / kHeight);
    }

    // Built like the melee enemy's template: a capsule torso, a sphere head and two eyes.
    void Enemy(int index) {
        SceneObject* root = world.CreateObject("Enemy " + std::to_string(index));
        root->transform().setPosition(Spot(0.0f));
        const bool melee = index % 3 != 0;
        const Color body = melee ? Color{0.9f, 0.3f, 0.25f, 1.0f} : Color{0.55f, 0.25f, 0.8f, 1.0f};
        const Color head = melee ? Color{1.0f, 0.52f, 0.42f, 1.0f} : Color{1.0f, 0.6f, 0.15f, 1.0f};
        const Color eye{0.05f, 0.05f, 0.08f, 1.0f};
        Mesh("Torso", "capsule", Vec3(0, 0.7f, 0), Vec3(0.9f, 0.7f, 0.9f), body, root);
        Mesh("Head", "sphere", Vec3(0, 1.62f, 0), Vec3(0.72f), head, root);
        Mesh("Eye L", "sphere", Vec3(-0.15f, 1.7f, 0.31f), Vec3(0.13f), eye, root);
        Mesh("Eye R", "sphere", Vec3(0.15f, 1.7f, 0.31f), Vec3(0.13f), eye, root);
    }

    void Sparks(int index) {
        SceneObject* object = world.CreateObject("Sparks " + std::to_string(index));
        object->transform().setPosition(Spot(1.0f));
        auto* effect = object->AddComponent<engine::ParticleEffect>();
        effect->shapeRadius = 0.8f;
        effect->startSize = 0.25f;
        effect->startColor = Color{1.0f, 0.9f, 0.5f, 0.9f};
        effect->Emit(kParticlesPerEffect);
    }

    void Popup(int index) {
        SceneObject* object = world.CreateObject("Popup " + std::to_string(index));
        object->transform().setPosition(Spot(2.5f));
        auto* text = object->AddComponent<engine::TextMesh>();
        text->text = std::to_string(10 + index);
        text->fontSize = 40.0f;
        text->ForceMeshUpdate();
    }

    Scene(int enemies, bool crowd, Layout where)
        : layout(where), half(where == Layout::Scattered ? 30.0f : 22.0f) {
        Arena();
        if (!crowd) {
            return;
        }
        for (int i = 0; i < enemies; ++i) {
            Enemy(i);
        }
        for (int i = 0; i < kGems; ++i) {
            Mesh("Gem", "sphere", Spot(0.5f), Vec3(0.35f), Color{0.3f, 0.95f, 0.4f, 1.0f});
        }
        for (int i = 0; i < kBullets; ++i) {
            Mesh("Bullet", "sphere", Spot(1.0f), Vec3(0.4f), Color{1.0f, 0.6f, 0.1f, 1.0f}, nullptr, "unlit");
        }
        for (int i = 0; i < kEffects; ++i) {
            Sparks(i);
        }
        for (int i = 0; i < kPopups; ++i) {
            Popup(i);
        }
    }
};

void DrawFrames(benchmark::State& state, int enemies, bool crowd, Layout layout) {
    Gpu& gpu = Gpu::Get();
    if (!gpu.view) {
        state.SkipWithError(("no offscreen GL: " + gpu.error).c_str());
        return;
    }
    engine::Screen::SetResolution(kWidth, kHeight);
    Scene scene(enemies, crowd, layout);
    for (auto _ : state) {
        gpu.view->Draw(scene.world);
        glFinish();
    }
    const engine::RenderStats stats = gpu.view->renderer().stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

// The arena alone, then 500 gems, 50 bullets, 400 particles, 10 popups and 100, 300 or 1,000
// enemies, all in view; and the 300 scattered over the big arena. Registered by name so the
// summary can find them.
void Register() {
    const auto add = [](const std::string& name, int enemies, bool crowd, Layout layout) {
        benchmark::RegisterBenchmark(
            name.c_str(), [=](benchmark::State& state) { DrawFrames(state, enemies, crowd, layout); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    add("ArenaAlone", 0, false, Layout::AllInView);
    for (int enemies : {100, 300, 1000}) {
        add("AllInView_Enemies" + std::to_string(enemies), enemies, true, Layout::AllInView);
    }
    add("Scattered_Enemies300", 300, true, Layout::Scattered);
}

class RenderReporter : public bench::TimingReporter {
protected:
    void Summarize() override {
        const auto base = Time("ArenaAlone");
        for (const char* name : {"AllInView_Enemies100", "AllInView_Enemies300", "AllInView_Enemies1000",
                                 "Scattered_Enemies300"}) {
            const auto t = Time(name);
            if (base && t && *base > 0.0) {
                std::printf("%s: %.1fx the arena alone\n", name, *t / *base);
            }
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    Register();
    RenderReporter reporter;
    const int result = bench::RunAll(argc, argv, reporter);
    // GL objects go before the context, and both before static destruction.
    Gpu::Get().view.reset();
    return result;
}
