#pragma once

#include <cstdint>

namespace engine {

// What the last frame cost the GPU front end.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    std::int64_t triangles = 0;

    void Count(int calls, int drawnInstances, std::int64_t drawnTriangles) {
        drawCalls += calls;
        instances += drawnInstances;
        triangles += drawnTriangles;
    }
};

} // namespace engine
