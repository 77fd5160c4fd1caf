# Sourced by the install scripts: install_missing NAME PACKAGE... installs those of the Debian
# packages that are not installed yet (through sudo when not root), saying so as NAME, and does
# nothing, quietly, when all are there. Exits the script with a reason when it cannot.
install_missing() {
  local name="$1"
  shift
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "$name: installing ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "$name: not root and no sudo; install these packages by hand: ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get update -qq; then
    echo "$name: apt-get update failed; check the network and the package sources" >&2
    exit 1
  fi
  if ! $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "$name: apt-get install failed for: ${missing[*]}" >&2
    exit 1
  fi
  echo "$name: done"
}
