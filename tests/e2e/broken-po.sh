#!/usr/bin/env bash
# broken-po.sh QM QM_TOOL ASSETS SAVE.json: invalid UTF-8 in the Russian catalogue's message strings
# and in one message id: the game in Russian dumps its state (the broken texts are English), the
# i18n check reports each bad entry with its file and line, and neither stops for it.
set -u
qm="$1" tool="$2" assets="$3" save="$4"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$assets" "$dir/assets"
po="$dir/assets/locales/ru-RU.po"
# Every translated text gets a stray byte; the third message id gets one too.
sed -i -E 's/^(msgstr "[^"]+)"$/\1\xff"/' "$po"
line=$(grep -n '^msgid "[^"]' "$po" | sed -n 3p | cut -d: -f1)
sed -i "${line}s/\"\$/\\xc3\"/" "$po"
"$tool" save write "$save" "$dir/qm.dat" || { echo "cannot write the save"; exit 1; }
printf 'wait 3\nexpect /dataManager/language == "ru-RU"\ndump\n' >"$dir/script.txt"
QM_ASSETS="$dir/assets" "$qm" --headless --seed 1 --script "$dir/script.txt" --data-dir "$dir" >"$dir/dump" 2>"$dir/err" ||
  { echo "the game stopped:"; tail -5 "$dir/err"; exit 1; }
python3 -c 'import json,sys; json.loads(open(sys.argv[1], encoding="utf-8").read().splitlines()[-1])' "$dir/dump" ||
  { echo "the dump is not UTF-8 JSON"; exit 1; }
grep -q "ru-RU.po:$line: the msgid of .* is not valid UTF-8" "$dir/err" || { echo "the msgid is not reported at line $line:"; cat "$dir/err"; exit 1; }
grep -Eq "ru-RU.po:[0-9]+: the msgstr of .* is not valid UTF-8; the English text is used" "$dir/err" || { echo "no msgstr report"; exit 1; }
"$tool" i18n check --assets "$dir/assets" --no-measure >"$dir/check" 2>&1
code=$?
[ "$code" -le 1 ] || { echo "i18n check ended with $code:"; tail -5 "$dir/check"; exit 1; }
grep -q "ru-RU.po:$line: the msgid" "$dir/check" || { echo "i18n check does not report the msgid:"; tail -5 "$dir/check"; exit 1; }
echo "broken catalogue entries reported and read as English"
