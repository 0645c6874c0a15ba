#pragma once

#include <memory>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/GlObject.h"

namespace engine {

// An offscreen framebuffer with an RGBA8 colour buffer and a depth buffer, drawn with
// multisampling (edges of discs and capsules would stair-step otherwise) and resolved when read.
class RenderTarget {
public:
    static constexpr int kDefaultSamples = 4;

    // `samples` is clamped to what the context offers; 1 draws without multisampling.
    static std::unique_ptr<RenderTarget> Create(int width, int height, std::string& error,
                                                int samples = kDefaultSamples);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes this the framebuffer drawn into (Renderer::Render draws into the bound one).
    void Bind() const;
    // Back to the window's framebuffer.
    static void BindDefault();

    // The colour buffer, rows from the top.
    PixelImage ReadPixels() const;
    bool SavePng(const std::string& path) const { return ReadPixels().SavePng(path); }
    bool SavePng(const std::string& path, std::string& error) const {
        return ReadPixels().SavePng(path, error);
    }

    int width() const { return _width; }
    int height() const { return _height; }
    int samples() const { return _samples; }

private:
    RenderTarget(int width, int height) : _width(width), _height(height) {}
    bool Attach(GlFramebuffer& framebuffer, GlRenderbuffer& color, GlRenderbuffer& depth, int samples,
                std::string& error);
    // Copies the multisampled picture into the single-sampled one that is read.
    void Resolve() const;

    int _width;
    int _height;
    int _samples = 1;
    GlFramebuffer _framebuffer{nullptr}; // read from; drawn into when not multisampled
    GlRenderbuffer _color{nullptr};
    GlRenderbuffer _depth{nullptr};
    GlFramebuffer _msFramebuffer{nullptr}; // drawn into when multisampled
    GlRenderbuffer _msColor{nullptr};
    GlRenderbuffer _msDepth{nullptr};
};

} // namespace engine
