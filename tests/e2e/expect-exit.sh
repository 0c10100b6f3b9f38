#!/usr/bin/env bash
# expect-exit.sh QM EXPECTED_CODE PATTERN -- ARGS...: runs qm, checks its exit code and that its
# standard error matches PATTERN (an extended regular expression; empty means anything).
set -u
qm="$1" expected="$2" pattern="$3"
shift 4
err=$(mktemp)
"$qm" "$@" >/dev/null 2>"$err"
code=$?
if [ "$code" -ne "$expected" ]; then
  echo "expected exit code $expected, got $code"; cat "$err"; exit 1
fi
if [ -n "$pattern" ] && ! grep -Eq "$pattern" "$err"; then
  echo "standard error does not match /$pattern/:"; cat "$err"; exit 1
fi
rm -f "$err"
