// The one include of the OpenGL API for the renderer: libepoxy's loader. Epoxy's header must not
// meet the system GL or EGL headers in a translation unit, so render code includes only this.
#pragma once

#include <epoxy/gl.h>
