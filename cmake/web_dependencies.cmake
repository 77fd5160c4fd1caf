# The libraries of the browser build, under the names the native build finds them by, so every
# layer's CMakeLists stays the same. Header-only ones come from their Debian packages, each
# through a folder of its own (never all of /usr/include, whose C library headers would shadow
# Emscripten's); Bullet, GNU Nettle, zlib and Google Benchmark are WebAssembly builds of their
# Debian source packages, made by scripts/install-web-deps under PW_WEB_DEPS.
set(PW_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Where scripts/install-web-deps built the libraries")

set(pw_web_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${pw_web_headers}")
foreach(entry IN ITEMS nlohmann glm CLI stb)
  if(NOT EXISTS "/usr/include/${entry}")
    message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/install-deps")
  endif()
  file(CREATE_LINK "/usr/include/${entry}" "${pw_web_headers}/${entry}" SYMBOLIC)
endforeach()

function(pw_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()
pw_web_interface(nlohmann_json::nlohmann_json "${pw_web_headers}")
pw_web_interface(glm::glm "${pw_web_headers}")
pw_web_interface(CLI11::CLI11 "${pw_web_headers}")
pw_web_interface(PkgConfig::STB "${pw_web_headers}/stb")
# No threads in the browser build: the game runs on the page's one thread.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Bullet: cmake/bullet.cmake, from PW_WEB_DEPS, as for the desktop build from its own folder.

# The file checksums' CRC-32.
set(pw_zlib "${PW_WEB_DEPS}/zlib")
if(NOT EXISTS "${pw_zlib}/lib/libz.a")
  message(FATAL_ERROR "zlib for WebAssembly is not built in ${pw_zlib}: run scripts/install-web-deps")
endif()
pw_web_interface(ZLIB::ZLIB "${pw_zlib}/include")
target_link_libraries(ZLIB::ZLIB INTERFACE ${pw_zlib}/lib/libz.a)

# The tracking module's signatures (the page has no TLS of its own to do; the browser's fetch
# does it).
set(pw_nettle "${PW_WEB_DEPS}/nettle")
if(NOT EXISTS "${pw_nettle}/lib/libnettle.a")
  message(FATAL_ERROR "Nettle for WebAssembly is not built in ${pw_nettle}: run scripts/install-web-deps")
endif()
pw_web_interface(PkgConfig::NETTLE "${pw_nettle}/include")
target_link_libraries(PkgConfig::NETTLE INTERFACE "${pw_nettle}/lib/libnettle.a")

# stb's implementation: on Debian it is a compiled library; here the same headers compile it once.
add_library(pw_stb_implementation STATIC "${PROJECT_SOURCE_DIR}/cmake/web/stb_implementation.c")
target_link_libraries(pw_stb_implementation PUBLIC PkgConfig::STB)
target_compile_options(pw_stb_implementation PRIVATE -w)
target_link_libraries(PkgConfig::STB INTERFACE pw_stb_implementation)

# Standard headers the toolchain's libc++ lacks (see each file), and C++ exceptions, which the
# game's code uses and Emscripten leaves uncaught unless asked.
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/cmake/web/compat")
add_compile_options(-fexceptions)
# clang 14 warns that the coroutine names it finds are std::experimental's (they are, by the
# header above); that is the toolchain's age, not a fault in the code.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)
