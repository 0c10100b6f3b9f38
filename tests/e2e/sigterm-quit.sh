#!/usr/bin/env bash
# sigterm-quit.sh QM QM_TOOL DOC: a headless game playing against `qm-tool serve-backend` that
# receives SIGTERM saves its state and reports "quit" to the backend before it ends.
set -u
qm="$1" tool="$2" doc="$3"
work=$(mktemp -d)
backend="" game=""
cleanup() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
  [ -n "$backend" ] && kill -TERM "$backend" 2>/dev/null && wait "$backend" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$1"
  for f in backend.out qm.err stats.log; do [ -f "$work/$f" ] && { echo "--- $f"; cat "$work/$f"; }; done
  exit 1
}
# Polls for up to five seconds.
await() { for _ in $(seq 100); do eval "$1" && return 0; sleep 0.05; done; return 1; }

"$tool" serve-backend --config "$doc" --port 0 --stats-log "$work/stats.log" >"$work/backend.out" 2>&1 &
backend=$!
await 'grep -q "^serving on " "$work/backend.out"' || fail "serve-backend did not start"
url=$(sed -n 's/^serving on //p' "$work/backend.out")

mkdir "$work/data"
"$qm" --headless --data-dir "$work/data" --backend "$url" 2>"$work/qm.err" &
game=$!
# The downloaded document is cached once start-up has accepted it.
await '[ -f "$work/data/data.json" ]' || fail "the game did not cache the downloaded configuration"
cmp -s "$work/data/data.json" "$doc" || fail "the cached configuration differs from the served one"
[ -f "$work/data/qm.dat" ] && fail "a save file exists before the quit"

kill -TERM "$game"
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game" 2>/dev/null && fail "the game did not end within five seconds of SIGTERM"
wait "$game"
code=$?
game=""
[ "$code" -eq 0 ] || fail "the game ended with exit code $code"

[ -f "$work/data/qm.dat" ] || fail "no save file after the quit"
user=$("$tool" save dump "$work/data/qm.dat" | sed -n 's/^  "user_id": "\(.*\)",$/\1/p')
[ -n "$user" ] || fail "the save file has no user_id"
quit="^GET /stats\.php\?app=and\.qm&user_id=$user&ver=[0-9.]+&duration=[0-9]+&level=0&rated=False&max_ammo=0&type=quit HTTP/1\.1$"
grep -Eq "$quit" "$work/stats.log" || fail "no quit report for user $user in the statistics log"
[ "$(wc -l <"$work/stats.log")" -eq 1 ] || fail "expected exactly one statistics request"
echo "saved $user and reported quit"
