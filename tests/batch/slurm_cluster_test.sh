#!/usr/bin/env bash
# A single-node Slurm cluster in a temporary folder (munged, slurmctld and slurmd, on ports of its
# own, nothing of the machine's configuration touched) runs a small balancing plan as a job array
# through scripts/balance-slurm; its dependent merge job must write the same figures as the same
# plan run by `popworks balance` on this machine, byte for byte.
# Usage: slurm_cluster_test.sh POPWORKS SOURCE_DIR. Exits 77 (skipped) without Slurm or root,
# unless PW_SLURM_TEST=required, which makes that a failure.
set -euo pipefail
popworks="$1"
source_dir="$2"

skip() {
  if [ "${PW_SLURM_TEST:-}" = "required" ]; then
    echo "FAILED: the Slurm test is required here but cannot run: $1" >&2
    exit 1
  fi
  echo "SKIPPED: $1 (scripts/install-batch-deps installs Slurm; the test runs its daemons as root)"
  exit 77
}
for c in munged slurmctld slurmd sbatch squeue sinfo; do command -v "$c" >/dev/null 2>&1 || skip "$c is not installed"; done
[ "$(id -u)" -eq 0 ] || skip "not running as root"

tmp="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

# A port nothing listens on (a connection to it is refused), picked at random.
free_port() {
  local port
  for _ in $(seq 50); do
    port="$(shuf -i 20000-60000 -n 1)"
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port"; return; fi
  done
  echo "FAILED: no free port found" >&2
  exit 1
}
host="$(hostname -s)"
cpus="$(nproc)"
mkdir -p "$tmp/state" "$tmp/spool" "$tmp/log"
dd if=/dev/urandom of="$tmp/munge.key" bs=1024 count=1 status=none
chmod 400 "$tmp/munge.key"
munged --force --key-file="$tmp/munge.key" --socket="$tmp/munge.sock" --pid-file="$tmp/munged.pid" \
  --log-file="$tmp/log/munged.log" --seed-file="$tmp/munged.seed" --foreground >"$tmp/log/munged.out" 2>&1 &
pids+=($!)

export SLURM_CONF="$tmp/slurm.conf"
cat > "$SLURM_CONF" <<CONF
ClusterName=popworks-test
SlurmctldHost=$host
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$tmp/munge.sock
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd.pid
SlurmctldLogFile=$tmp/log/slurmctld.log
SlurmdLogFile=$tmp/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/backfill
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
ReturnToService=2
NodeName=$host CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=ALL Default=YES MaxTime=INFINITE State=UP
CONF

for _ in $(seq 50); do [ -S "$tmp/munge.sock" ] && break; sleep 0.1; done
slurmctld -D -i -f "$SLURM_CONF" >"$tmp/log/slurmctld.out" 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" >"$tmp/log/slurmd.out" 2>&1 &
pids+=($!)
ready=0
for _ in $(seq 150); do
  if sinfo -h -o '%T' 2>/dev/null | grep -qE '^(idle|mixed)'; then ready=1; break; fi
  sleep 0.2
done
if [ "$ready" -ne 1 ]; then
  echo "FAILED: the single-node cluster did not come up" >&2
  tail -n 20 "$tmp"/log/* >&2 || true
  exit 1
fi

# A closed loopback port for the consent lookup: no player asks the outside network.
common=(--seed 11 --log-level error)
plan=(--players 3 --minutes 0.25 --set OVConsentSettings.geolocationUrl=http://127.0.0.1:1/x)
"$popworks" "${common[@]}" balance "${plan[@]}" --jobs 3 --out "$tmp/here" >/dev/null
"$popworks" "${common[@]}" balance plan "${plan[@]}" --out "$tmp/cluster" >/dev/null
submit_start="$(date +%s.%N)"
submitted="$("$source_dir/scripts/balance-slurm" "$tmp/cluster")"
echo "$submitted"
merge_job="$(echo "$submitted" | sed -n 's/^balance-slurm: merge job \([0-9]*\).*/\1/p')"
[ -n "$merge_job" ] || { echo "FAILED: no merge job was submitted" >&2; exit 1; }
for _ in $(seq 3000); do
  [ -z "$(squeue -h -o '%i' 2>/dev/null)" ] && break
  sleep 0.2
done
if [ -n "$(squeue -h -o '%i' 2>/dev/null)" ]; then
  echo "FAILED: jobs still queued after ten minutes:" >&2
  squeue >&2
  exit 1
fi
merged_at="$(date +%s.%N)"
cat "$tmp/cluster/slurm/merge-$merge_job.out"
echo "submit to merged page: $(awk "BEGIN { printf \"%.1f\", $merged_at - $submit_start }") s"
if ! cmp "$tmp/here/figures.json" "$tmp/cluster/figures.json"; then
  echo "FAILED: the cluster's figures differ from the local run's" >&2
  exit 1
fi
grep -q 'data-complete="true"' "$tmp/cluster/balance.html" || { echo "FAILED: the cluster's page is not complete" >&2; exit 1; }
echo "the cluster's three players merged to the local run's figures"
