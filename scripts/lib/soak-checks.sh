# Sourced by scripts/soak (and its test, tests/batch/soak_checks_test.sh): the checks made on what a
# killed game left, which must hold under `set -euo pipefail`.
#
# A reader that stops at its first match (grep -q) must not sit at the end of a pipe there: it
# closes the pipe while the writer may still have lines to send, the writer dies of SIGPIPE, and
# pipefail turns a match into a failure. The readers below read their input to its end.

# trace_holds_state TRACE STATE: whether some frame of the money trace TRACE ("seconds money spent
# levels board" a line) holds STATE ("money levels board").
trace_holds_state() {
  [ -s "$1" ] && cut -d' ' -f2,4,5 "$1" | grep -xF -- "$2" >/dev/null
}

# unexpected_files DIR: whether DIR holds anything besides the saves, the settings, the lock, a
# cut-short group's journal, the install's ids, the service stand-ins' call records and the
# temporary files of writes cut short (name.tmp-XXXXXX).
unexpected_files() {
  ls "$1" | grep -v -E '\.tmp-......$' |
    grep -v -E '^(prefs\.json(\.bak)?|popworks\.lock|pending-save\.group|[A-Za-z]+\.qrvs|device-id|advertising-id|analytics_service\.jsonl|attribution-events\.jsonl)$' >/dev/null
}
