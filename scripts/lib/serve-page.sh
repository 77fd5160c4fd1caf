# Sourced by the browser build's scripts: serve_page DIR starts scripts/web-serve on a free
# loopback port for the rest of the script (stopped on exit, with every other one it started)
# and sets PAGE_URL.
PAGE_SERVERS=""
PAGE_LOGS=""
serve_page() {
  local root log
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  log="$(mktemp)"
  "$root/scripts/web-serve" "$1" 0 >"$log" 2>&1 &
  PAGE_SERVER=$!
  PAGE_SERVERS="$PAGE_SERVERS $PAGE_SERVER"
  PAGE_LOGS="$PAGE_LOGS $log"
  trap 'for p in $PAGE_SERVERS; do kill "$p" 2>/dev/null || true; done; rm -f $PAGE_LOGS; ${PAGE_CLEANUP:-true}' EXIT
  PAGE_URL=""
  for _ in $(seq 1 50); do
    PAGE_URL="$(grep -o 'http://127.0.0.1:[0-9]*/' "$log" || true)"
    [ -n "$PAGE_URL" ] && return 0
    kill -0 "$PAGE_SERVER" 2>/dev/null || break
    sleep 0.1
  done
  echo "the page server did not start:" >&2
  cat "$log" >&2
  return 1
}
