#!/usr/bin/env bash
# bad-data-files.sh QM: every file the game reads or appends to in its data directory, in every bad
# shape (broken content, wrong kinds, too large, a FIFO, a device, a folder): the game starts and
# plays, and a file it reads says so on standard error.
set -u
qm="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

# shape NAME FILE: makes FILE in the shape NAME.
shape() {
  case "$1" in
    garbage) printf '\x00\xff{not json\n' >"$2" ;;
    empty) : >"$2" ;;
    fifo) mkfifo "$2" ;;
    device) ln -s /dev/zero "$2" ;;
    folder) mkdir "$2" ;;
    huge) truncate -s 2G "$2" ;;  # sparse: no disk, but a reader would take 2 GiB
    *) printf '%s' "$1" >"$2" ;;   # anything else is the content itself
  esac
}

# check FILE LOGGED SHAPE...: LOGGED says whether standard error must name the file.
check() {
  local file="$1" logged="$2"
  shift 2
  for s in "$@"; do
    local dir="$root/case" err="$root/err"
    rm -rf "$dir" && mkdir "$dir"
    # A purchase waiting for delivery makes the game read the credits it has already given.
    [ "${WITH_PENDING:-}" ] && shape '{"pending": [{"transaction": "QM-000009-0000ABCD", "product": "gems_min", "price": "$0.99"}]}' "$dir/store-pending.json"
    shape "$s" "$dir/$file"
    timeout -k 2 "${BAD_FILE_TIMEOUT:-30}" "$qm" --headless --frames 120 --seed 1 --data-dir "$dir" >/dev/null 2>"$err"
    local code=$?
    if [ "$code" -ne 0 ]; then
      echo "FAIL $file as '$s': exit $code"; tail -3 "$err"; failures=$((failures + 1))
    elif [ "$logged" = yes ] && ! grep -q "$file" "$err"; then
      echo "FAIL $file as '$s': no log line names it"; failures=$((failures + 1))
    fi
  done
}

common=(garbage fifo device folder huge)
check qm.dat yes "${common[@]}" empty
check data.json yes "${common[@]}" null '[]' '{"game_data": 5}' "$(printf '[%.0s' $(seq 100))"
check backend.json yes "${common[@]}" '[]' '{"backend_url": 5, "android_market_id": []}'
check store-pending.json yes "${common[@]}" '{"pending": 5}' '{"pending": [7, {"product": "gems_min"}]}' \
  '{"pending": [{"transaction": "QM-000001-0000ABCD", "product": "gems_min", "price": 5}]}' \
  '{"pending": [{"transaction": 1, "product": "gems_min"}]}'
WITH_PENDING=1 check store-credits.json yes "${common[@]}" '{}' '[5, {"transaction": "t", "product": "p", "inAppsIndex": -1}]'
# Appended only (the receipt log's tail alone is read), so content never matters; a FIFO, a device
# or a folder is refused when the game writes, which these short runs may not do.
check store-receipts.jsonl no "${common[@]}"
check analytics.log yes fifo device folder
check analytics.log no garbage huge
check social.log no "${common[@]}"

[ "$failures" -eq 0 ] || { echo "$failures bad-file cases failed"; exit 1; }
echo "every bad data file was set aside or ignored"
