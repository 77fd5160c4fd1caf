# Bullet, the physics engine under engine/physics, as the target PkgConfig::BULLET that the physics
# module links. Every build but a packager's takes a static build of Debian's source package made
# by an install script (PW_BULLET=built, the default):
#   - the desktop builds (release, asan, fuzz): scripts/install-deps' build under PW_DEPS
#     (build/deps/bullet): -O3, no hardening, its results bit for bit those of Debian's shared
#     libbullet, in fewer instructions. The clang builds link the same g++-built library: Bullet is
#     not instrumented either way, and the sanitizers then watch our code against the Bullet the
#     game ships;
#   - the browser build: scripts/install-web-deps' WebAssembly build under PW_WEB_DEPS.
# PW_BULLET=system links Debian's shared libbullet (libbullet-dev, through pkg-config) instead.
# The configure step says which one a build uses; a missing one stops it with what to run.

# pw_bullet_from_prefix(PREFIX WHAT HINT): PkgConfig::BULLET from an install script's folder
# (lib/ with the four static libraries, include/ laid out as /usr/include/bullet).
function(pw_bullet_from_prefix prefix what hint)
  set(libs BulletSoftBody BulletDynamics BulletCollision LinearMath)
  foreach(lib IN LISTS libs)
    if(NOT EXISTS "${prefix}/lib/lib${lib}.a")
      message(FATAL_ERROR "Bullet (${what}) is not built in ${prefix}: run ${hint}")
    endif()
  endforeach()
  add_library(PkgConfig::BULLET INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${prefix}/include")
  list(TRANSFORM libs PREPEND "${prefix}/lib/lib")
  list(TRANSFORM libs APPEND ".a")
  target_link_libraries(PkgConfig::BULLET INTERFACE ${libs})
  set(version "")
  if(EXISTS "${prefix}/version")
    file(STRINGS "${prefix}/version" version LIMIT_COUNT 1)
    set(version " ${version}")
  endif()
  message(STATUS "Bullet:${version} ${what}, static, in ${prefix}")
endfunction()

if(EMSCRIPTEN)
  pw_bullet_from_prefix("${PW_WEB_DEPS}/bullet" "for WebAssembly" "scripts/install-web-deps")
  return()
endif()

set(PW_DEPS "${PROJECT_SOURCE_DIR}/build/deps" CACHE PATH "Where scripts/install-deps built Bullet")
set(PW_BULLET "built" CACHE STRING "Which Bullet to link: built (scripts/install-deps' static build under PW_DEPS) or system (Debian's shared libbullet)")
set_property(CACHE PW_BULLET PROPERTY STRINGS built system)
if(PW_BULLET STREQUAL "built")
  pw_bullet_from_prefix("${PW_DEPS}/bullet" "built from Debian's source package by scripts/install-deps"
    "scripts/install-deps (or configure with -DPW_BULLET=system for Debian's shared libbullet)")
elseif(PW_BULLET STREQUAL "system")
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  message(STATUS "Bullet: the system's shared libbullet ${BULLET_VERSION} (pkg-config, ${BULLET_LIBDIR})")
else()
  message(FATAL_ERROR "PW_BULLET is '${PW_BULLET}': it must be built or system")
endif()
