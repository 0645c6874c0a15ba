/*
 * Owns an offscreen picture that can be drawn with multisampling and read back as an image. Create
 * builds a single-sampled framebuffer and, when more than one sample is granted, a multisampled
 * one beside it. Bind picks the one to draw into, and ReadPixels first resolves the multisampled
 * colour into the other, which is the one read. Creation leaves the default framebuffer bound,
 * whatever was bound before.
 */
#include "engine/render/gl/RenderTarget.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

void Storage(GLenum format, int samples, int width, int height) {
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
}

} // namespace

// Works on whichever bound framebuffer it has just generated, giving it colour and depth storage
// of equal size and sample count, as completeness requires. The status is read before the default
// framebuffer is bound again, since the check applies to the bound one; a failure therefore also
// leaves the default bound.
bool RenderTarget::Attach(GlFramebuffer& framebuffer, GlRenderbuffer& color, GlRenderbuffer& depth,
                          int samples, std::string& error) {
    framebuffer.Generate();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    color.Generate();
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    Storage(GL_RGBA8, samples, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    depth.Generate();
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    Storage(GL_DEPTH_COMPONENT24, samples, _width, _height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    BindDefault();
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "framebuffer incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, std::string& error, int samples) {
    if (width <= 0 || height <= 0) {
        error = "render target needs a positive size";
        return nullptr;
    }
    std::unique_ptr<RenderTarget> target(new RenderTarget(width, height));
    // Needed even when multisampling, because glReadPixels cannot read a multisampled framebuffer.
    if (!target->Attach(target->_framebuffer, target->_color, target->_depth, 1, error)) {
        return nullptr;
    }
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A request for 8 where the context offers 4 becomes 4, and 0 or less becomes 1. The inner max
    // keeps the upper bound from dropping below the lower one, which std::clamp requires.
    target->_samples = std::clamp(samples, 1, std::max(1, most));
    if (target->_samples > 1 && !target->Attach(target->_msFramebuffer, target->_msColor, target->_msDepth,
                                                target->_samples, error)) {
        return nullptr;
    }
    return target;
}

RenderTarget::~RenderTarget() = default;

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _samples > 1 ? _msFramebuffer : _framebuffer);
    glViewport(0, 0, _width, _height);
}

void RenderTarget::BindDefault() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the read and draw bindings changed, so the caller has to restore them. Only colour is
// copied; the single-sampled depth buffer is not updated. Source and destination rectangles are
// equal because a multisample blit may not scale.
void RenderTarget::Resolve() const {
    if (_samples <= 1) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

PixelImage RenderTarget::ReadPixels() const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    Resolve();
    PixelImage image;
    image.width = _width;
    image.height = _height;
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(_height));
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // Rows are packed at exactly width * 4 bytes. With an alignment of 8, a width of 3 would pad
    // each 12-byte row to 16 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL rows start at the bottom; pictures start at the top.
    image.rgba.resize(bottomUp.size());
    // With a height of 3, picture row 0 comes from GL row 2 and row 2 from GL row 0.
    for (int y = 0; y < _height; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(_height - 1 - y) * row, row);
    }
    return image;
}

} // namespace engine
