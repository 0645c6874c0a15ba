#pragma once

#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/Image.h"

namespace engine {

// An offscreen framebuffer with an RGBA8 colour buffer and a depth buffer.
class RenderTarget {
public:
    static std::unique_ptr<RenderTarget> Create(int width, int height, std::string& error);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes this the framebuffer drawn into (Renderer::Render draws into the bound one).
    void Bind() const;
    // Back to the window's framebuffer.
    static void BindDefault();

    // The colour buffer, rows from the top.
    Image ReadPixels() const;
    bool SavePng(const std::string& path) const { return ReadPixels().SavePng(path); }

    int width() const { return _width; }
    int height() const { return _height; }

private:
    RenderTarget(int width, int height) : _width(width), _height(height) {}

    int _width;
    int _height;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
};

} // namespace engine
