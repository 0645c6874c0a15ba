#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/RenderStats.h"

namespace engine {

class LinePass;
class MeshCache;
class MeshPass;
class OverlayPass;
class ParticlePass;
class ShaderSet;
class World;

// The forward renderer the app draws a world with. Make it after a GL context is current and
// destroy it before the context goes. Headless runs never make one.
class Renderer {
public:
    // Null with `error` set when the shaders do not build on this context.
    static std::unique_ptr<Renderer> Create(std::string& error);
    // Same as Create; a renderer whose shaders failed logs the error and only clears the screen.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the world as its main camera sees it into the bound framebuffer, `width` x `height`
    // pixels: opaque meshes, contact shadows, lines, blended meshes, particles, world text, then the
    // interface. The projection's aspect is width / height.
    void Render(World& world, int width, int height);
    // What the frame shows where nothing is drawn.
    static Color ClearColor();
    // Counts of the last Render.
    RenderStats stats() const { return _stats; }
    bool ready() const { return _shaders != nullptr; }
    const std::string& error() const { return _error; }

private:
    std::string _error;
    std::unique_ptr<ShaderSet> _shaders;
    std::unique_ptr<MeshCache> _meshes;
    std::unique_ptr<MeshPass> _meshPass;
    std::unique_ptr<LinePass> _linePass;
    std::unique_ptr<ParticlePass> _particlePass;
    std::unique_ptr<OverlayPass> _overlayPass;
    RenderStats _stats;
};

} // namespace engine
