#pragma once

#include "engine/render/gl/Gl.h"

namespace engine {

// While it lives, drawing mixes by alpha over what is there and leaves the depth buffer as it is;
// depth writes come back on at the end.
class BlendedDrawing {
public:
    BlendedDrawing() {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    ~BlendedDrawing() { glDepthMask(GL_TRUE); }
    BlendedDrawing(const BlendedDrawing&) = delete;
    BlendedDrawing& operator=(const BlendedDrawing&) = delete;
};

} // namespace engine
