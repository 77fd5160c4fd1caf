# The renderer of the browser build: everything but the SDL window, SDL events and SDL audio,
# and the module that replaces them with the page's canvas, events and Web Audio (engine/web).
pw_engine_module(render USES core ui input audio path
  EXCLUDE "/engine/render/(render_window|desktop_events|sdl_audio_backend)\\.cpp$"
  DEPS PkgConfig::STB)
target_link_options(engine_render PUBLIC -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
pw_engine_module(web USES core render input audio)
