// The one include of the OpenGL API for the renderer. On the desktop that is libepoxy's loader
// (OpenGL 3.3 core); in the browser Emscripten's OpenGL ES 3.0 header, which it maps onto WebGL 2.
// Epoxy's header must not meet the system GL or EGL headers in a translation unit, so render code
// includes only this. The renderer keeps to the calls both APIs have.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
