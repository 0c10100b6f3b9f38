#!/usr/bin/env bash
# with-backend.sh QM_TOOL DOC -- COMMAND ARGS...: runs COMMAND while `qm-tool serve-backend` serves
# DOC on a free loopback port; every @BACKEND@ in ARGS becomes the backend's URL. Exits as COMMAND.
set -u
tool="$1" doc="$2"
shift 3
out=$(mktemp)
"$tool" serve-backend --config "$doc" --port 0 >"$out" 2>&1 &
backend=$!
trap 'kill -TERM "$backend" 2>/dev/null; wait "$backend" 2>/dev/null; rm -f "$out"' EXIT
for _ in $(seq 100); do grep -q "^serving on " "$out" && break; sleep 0.05; done
url=$(sed -n 's/^serving on //p' "$out")
[ -n "$url" ] || { echo "serve-backend did not start:"; cat "$out"; exit 1; }
args=()
for a in "$@"; do args+=("${a//@BACKEND@/$url}"); done
"${args[@]}"
