# The renderer of the browser build: everything but the SDL window, SDL events and SDL audio,
# which the page's canvas, events and Web Audio (engine/render/web/) replace.
list(FILTER render_sources EXCLUDE REGEX "/engine/render/(render_window|desktop_events|sdl_audio_backend)\\.cpp$")
add_library(engine_render STATIC ${render_sources})
target_include_directories(engine_render PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(engine_render PUBLIC engine PkgConfig::STB)
target_link_options(engine_render PUBLIC -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
