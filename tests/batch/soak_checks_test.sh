#!/usr/bin/env bash
# The checks scripts/soak makes after each kill (scripts/lib/soak-checks.sh), under the soak's own
# `set -euo pipefail`: a state found in a long money trace is found whatever line it is on (a
# reader that stopped at its first match once killed the writer with SIGPIPE, and pipefail made
# the match a failure: ends that left a good state were flagged now and then), a state in no frame
# is not, and the data folder's check tells its own files from anything else.
# Usage: soak_checks_test.sh SOURCE_DIR
set -euo pipefail
. "$1/scripts/lib/soak-checks.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
check() {  # check WHAT COMMAND...: the command must succeed
  local what="$1"
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}
fails() { ! "$@"; }

# A game day of frames, the state looked for on the first: far more lines than a pipe holds
# follow the match.
trace="$tmp/trace.txt"
{
  echo "0.0167 480 1250 3,2,1,2 1,1,0,0,0,0"
  for ((i = 0; i < 4000; i++)); do printf '%d.%04d 9%d 1250 3,2,1,2 1,1,0,0,0,0\n' $i $i $i; done
} >"$tmp/part"
for ((i = 0; i < 50; i++)); do cat "$tmp/part"; done >"$trace"
missed=0
for ((n = 0; n < 20; n++)); do trace_holds_state "$trace" "480 3,2,1,2 1,1,0,0,0,0" || missed=$((missed + 1)); done
check "a state on the first of $(wc -l <"$trace") frames is found, every time of 20 ($missed missed)" [ "$missed" -eq 0 ]
check "the last frame's state is found" trace_holds_state "$trace" "93999 3,2,1,2 1,1,0,0,0,0"
check "a state in no frame is not" fails trace_holds_state "$trace" "480 3,2,1,3 1,1,0,0,0,0"
check "nor part of a frame's state" fails trace_holds_state "$trace" "480 3,2,1,2"
: >"$tmp/empty.txt"
check "an empty trace holds no state" fails trace_holds_state "$tmp/empty.txt" "480 3,2,1,2 1,1,0,0,0,0"
check "nor a trace that is not there" fails trace_holds_state "$tmp/none.txt" "480 3,2,1,2 1,1,0,0,0,0"

data="$tmp/data"
mkdir "$data"
for f in prefs.json prefs.json.bak popworks.lock pending-save.group IncomeUpgrade.qrvs device-id advertising-id \
  analytics_service.jsonl attribution-events.jsonl prefs.json.tmp-a1B2c3; do : >"$data/$f"; done
check "the game's own files and a cut-short write's are expected" fails unexpected_files "$data"
: >"$data/stray.txt"
check "anything else is not" unexpected_files "$data"

[ "$failures" -eq 0 ] && echo "soak checks: passed" || echo "soak checks: $failures check(s) failed"
[ "$failures" -eq 0 ]
