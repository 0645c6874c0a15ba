/*
 * Draws one frame of a world into the currently bound framebuffer by running the passes in a fixed
 * order over one shared view. The constructor builds the shaders first and the passes only if that
 * worked, and it needs a current GL context. Create turns a failed build into null and an error
 * text.
 */
#include "engine/render/gl/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ViewProjection.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/LinePass.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/OverlayPass.h"
#include "engine/render/gl/ParticlePass.h"
#include "engine/render/gl/ShaderSet.h"

namespace engine {

namespace {

// Dark slate teal: calm behind the bright characters.
constexpr Color kClear{0.10f, 0.16f, 0.18f, 1.0f};

// Without a tagged object, a camera on it, or an enabled camera, the frame falls back to the
// overhead view.
ViewProjection ViewOf(const World& world, float aspect) {
    const SceneObject* object = world.FindWithTag("MainCamera");
    const Camera* camera = object != nullptr ? object->GetComponent<Camera>() : nullptr;
    if (camera == nullptr || !camera->isActiveAndEnabled()) {
        return ViewProjection::Overhead(aspect);
    }
    return ViewProjection::Of(*camera, aspect);
}

} // namespace

std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->ready()) {
        error = renderer->error();
        return nullptr;
    }
    return renderer;
}

Renderer::Renderer() {
    _shaders = ShaderSet::Create(_error);
    if (!_shaders) {
        Log::Error("renderer: " + _error);
        return;
    }
    _meshes = std::make_unique<MeshCache>();
    // The pass keeps a reference to the cache, so the cache is made first and must outlive it.
    _meshPass = std::make_unique<MeshPass>(*_meshes);
    _linePass = std::make_unique<LinePass>();
    _particlePass = std::make_unique<ParticlePass>();
    _overlayPass = std::make_unique<OverlayPass>();
}

Renderer::~Renderer() = default;

Color Renderer::ClearColor() {
    return kClear;
}

void Renderer::Render(World& world, int width, int height) {
    _stats = RenderStats{};
    glViewport(0, 0, width, height);
    // Clearing obeys the depth mask, so with writes left off the old depths would survive.
    glDepthMask(GL_TRUE);
    glClearColor(kClear.r, kClear.g, kClear.b, kClear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Checked after clearing, so a renderer without shaders still shows the background, and before
    // the aspect divides by height.
    if (!_shaders || width <= 0 || height <= 0) {
        return;
    }
    const ViewProjection view = ViewOf(world, static_cast<float>(width) / static_cast<float>(height));
    const RenderRegistry& registry = world.GetService<RenderRegistry>();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // Collect fills the batches that the mesh draws below read, so it comes first.
    _meshPass->Collect(registry, view, height);
    // Opaque meshes lay down the depth that later passes are tested against; blended things
    // follow, and the interface ends on top.
    _meshPass->DrawOpaque(*_shaders, view, _stats);
    _meshPass->DrawShadows(*_shaders, view, _stats);
    _linePass->Draw(registry, *_shaders, view, _stats);
    _meshPass->DrawBlended(*_shaders, view, _stats);
    _particlePass->Draw(world, *_shaders, view, _stats);
    _meshPass->DrawOverlay(*_shaders, view, _stats);
    _overlayPass->DrawWorldText(registry, *_shaders, view, _stats);
    _overlayPass->DrawInterface(world, width, height, *_shaders, _stats);
    glDisable(GL_BLEND);
    glUseProgram(0);
}

} // namespace engine
