#pragma once

// The one place the renderer takes its OpenGL declarations from. The desktop loads its entry points
// through libepoxy and may run on desktop GL 3.3 core or GLES 3.0; the browser has WebGL 2, which is
// GLES 3.0 and nothing else, with its entry points linked in directly.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// True on a desktop GL context, false on GLES (and so always false in the browser).
inline bool IsDesktopContext() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

} // namespace engine::gl
