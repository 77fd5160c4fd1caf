#!/usr/bin/env bash
# Runs kubernetes_manifest_test.mjs, first installing its two npm packages (the Kubernetes API's
# models and a YAML reader, pinned in package-lock.json) when they are not there yet.
# Usage: kubernetes_manifest_test.sh POPWORKS SOURCE_DIR. Exits 77 (skipped) without Node or npm.
set -euo pipefail
popworks="$1"
source_dir="$2"
here="$source_dir/tests/batch"
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "SKIPPED: the Kubernetes manifest check needs node and npm"
  exit 77
fi
if [ ! -d "$here/node_modules/kubernetes-models" ]; then
  echo "kubernetes manifest test: installing its npm packages (npm ci in tests/batch)"
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/kubernetes_manifest_test.mjs" "$source_dir/scripts/kubernetes/balance-jobs.yaml" "$popworks"
