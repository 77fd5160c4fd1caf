# shellcheck shell=bash
# Sourced by the install scripts: one build of Bullet from its Debian source tree, for the desktop
# game (scripts/install-deps) and for the browser (scripts/install-web-deps). Both builds take the
# same options (static, float, only the four libraries the game links, no demos or extras) and lay
# the result out alike: PREFIX/lib with the static libraries, PREFIX/include as /usr/include/bullet,
# PREFIX/version naming the source tree (cmake/bullet.cmake reads that layout).
#
#   build_bullet NAME SRC_DIR PREFIX LOG_DIR CONFIGURE... -- CMAKE_OPTION...
#     CONFIGURE is the command that configures (cmake, or emcmake cmake); the options after "--"
#     are the build's own (build type and flags, compilers). Parallel jobs: JOBS, else every core.
#     Says so as NAME and stops the script with the log's name when a step fails.

bullet_libs=(LinearMath BulletCollision BulletDynamics BulletSoftBody)
bullet_common_options=(
  -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF
  -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF
  -DBUILD_CPU_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
)

build_bullet() {
  local name="$1" src_dir="$2" prefix="$3" log_dir="$4"
  shift 4
  local configure=()
  while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    configure+=("$1")
    shift
  done
  [ "$#" -gt 0 ] && shift
  local build_dir="$log_dir/bullet-build" lib
  rm -rf "$build_dir" "$prefix"
  "${configure[@]}" -S "$src_dir" -B "$build_dir" -G Ninja "${bullet_common_options[@]}" "$@" \
    >"$log_dir/bullet-configure.log" 2>&1 ||
    { echo "$name: configuring Bullet failed; see $log_dir/bullet-configure.log" >&2; exit 1; }
  cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" --target "${bullet_libs[@]}" >"$log_dir/bullet-build.log" 2>&1 ||
    { echo "$name: building Bullet failed; see $log_dir/bullet-build.log" >&2; exit 1; }
  mkdir -p "$prefix/lib" "$prefix/include"
  for lib in "${bullet_libs[@]}"; do
    cp "$(find "$build_dir" -name "lib$lib.a" | head -n 1)" "$prefix/lib/"
  done
  # The headers, laid out as under /usr/include/bullet.
  (cd "$src_dir/src" && find . -name '*.h' -print0 | xargs -0 cp --parents -t "$prefix/include")
  basename "$src_dir" >"$prefix/version"
  rm -rf "$build_dir"
}
