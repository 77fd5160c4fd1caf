/* The stb functions the renderer uses, compiled for the browser build (on the desktop Debian's
   libstb provides them). */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
