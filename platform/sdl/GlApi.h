#pragma once

// The one place that chooses the OpenGL headers: libepoxy's loader on the
// desktop, the OpenGL ES 3.0 (WebGL2) headers in the browser build. Renderer
// files include this instead of either, and use only what both offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace limber {

// Whether the current context is OpenGL ES (always in the browser; on the desktop
// when one was asked for), which decides the shaders' version line.
inline bool glContextIsEs() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

} // namespace limber
