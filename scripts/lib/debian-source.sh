# shellcheck shell=bash
# Sourced by the install scripts: the Debian source packages that the builds compile themselves
# (Bullet for the desktop game; Bullet, GNU Nettle, zlib and Google Benchmark for the browser).
# Each is fetched and unpacked once, into one folder that every build of it shares.
#
#   debian_source NAME PACKAGE SRC_DIR   prints the unpacked source tree of PACKAGE under SRC_DIR,
#                                        fetching it first when absent; says so as NAME
#
# apt-get source needs a deb-src entry for the suite this machine runs: one is added when there is
# none (as root, or through sudo), and the script stops with the reason when it cannot be.

_debian_source_sudo() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    return 127
  fi
}

# ensure_deb_src NAME: a deb-src entry in apt's sources, with apt's lists read since it was added.
ensure_deb_src() {
  local name="$1"
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local suite src_list=/etc/apt/sources.list.d/popworks-deb-src.sources
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  if [ -z "$suite" ]; then
    echo "$name: apt has no deb-src entry, and this machine's Debian suite cannot be told from /etc/os-release; add a deb-src entry by hand" >&2
    exit 1
  fi
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "$name: apt has no deb-src entry, needed to fetch Debian source packages, and this user cannot add one (not root, no sudo): add a deb-src entry for $suite by hand" >&2
    exit 1
  fi
  echo "$name: adding a deb-src entry for $suite ($src_list)" >&2
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" | _debian_source_sudo tee "$src_list" >/dev/null ||
    { echo "$name: could not write $src_list: add a deb-src entry for $suite by hand" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive _debian_source_sudo apt-get update -qq ||
    { echo "$name: apt-get update failed after adding the deb-src entry" >&2; exit 1; }
}

_debian_source_dir() {
  find "$1" -maxdepth 1 -type d -name "$2-[0-9]*" | sort | tail -n 1
}

debian_source() {
  local name="$1" package="$2" src_dir="$3" tree
  mkdir -p "$src_dir"
  tree="$(_debian_source_dir "$src_dir" "$package")"
  if [ -n "$tree" ]; then
    echo "$tree"
    return 0
  fi
  ensure_deb_src "$name"
  echo "$name: fetching $package's Debian source package into $src_dir" >&2
  if ! (cd "$src_dir" && apt-get source -qq "$package" >/dev/null 2>&1); then
    # An entry added by hand after apt's lists were last read is not known yet: as root, read
    # them once and try again.
    if [ "$(id -u)" -eq 0 ]; then
      DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null 2>&1 || true
    fi
    (cd "$src_dir" && apt-get source -qq "$package" >/dev/null) ||
      { echo "$name: apt-get source $package failed (is the deb-src entry for this suite there, and apt-get update run since?)" >&2; exit 1; }
  fi
  tree="$(_debian_source_dir "$src_dir" "$package")"
  if [ -z "$tree" ]; then
    echo "$name: apt-get source $package left no $package-* folder in $src_dir" >&2
    exit 1
  fi
  echo "$tree"
}
