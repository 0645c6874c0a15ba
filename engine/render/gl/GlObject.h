#pragma once

#include <cstddef>
#include <utility>

#include "engine/render/gl/Gl.h"

namespace engine {

enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer };

// One GL object name, made with its owner and deleted with it (the owner lives while the context
// does). It reads as its GLuint name, so it goes straight into gl calls.
template <GlKind Kind> class GlObject {
public:
    GlObject() { Generate(); }
    // No name yet: Generate makes one when it is needed.
    explicit GlObject(std::nullptr_t) {}
    ~GlObject() { Release(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : _name(std::exchange(other._name, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Release();
            _name = std::exchange(other._name, 0);
        }
        return *this;
    }

    operator GLuint() const { return _name; } // NOLINT: a name is what gl calls take

    // Replaces the name with a new one.
    void Generate() {
        Release();
        if constexpr (Kind == GlKind::Buffer) {
            glGenBuffers(1, &_name);
        } else if constexpr (Kind == GlKind::VertexArray) {
            glGenVertexArrays(1, &_name);
        } else if constexpr (Kind == GlKind::Texture) {
            glGenTextures(1, &_name);
        } else if constexpr (Kind == GlKind::Framebuffer) {
            glGenFramebuffers(1, &_name);
        } else {
            glGenRenderbuffers(1, &_name);
        }
    }

private:
    void Release() {
        if (_name == 0) {
            return;
        }
        if constexpr (Kind == GlKind::Buffer) {
            glDeleteBuffers(1, &_name);
        } else if constexpr (Kind == GlKind::VertexArray) {
            glDeleteVertexArrays(1, &_name);
        } else if constexpr (Kind == GlKind::Texture) {
            glDeleteTextures(1, &_name);
        } else if constexpr (Kind == GlKind::Framebuffer) {
            glDeleteFramebuffers(1, &_name);
        } else {
            glDeleteRenderbuffers(1, &_name);
        }
        _name = 0;
    }

    GLuint _name = 0;
};

using GlBuffer = GlObject<GlKind::Buffer>;
using GlVertexArray = GlObject<GlKind::VertexArray>;
using GlTexture = GlObject<GlKind::Texture>;
using GlFramebuffer = GlObject<GlKind::Framebuffer>;
using GlRenderbuffer = GlObject<GlKind::Renderbuffer>;

} // namespace engine
