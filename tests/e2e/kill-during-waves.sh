#!/usr/bin/env bash
# kill-during-waves.sh QM QM_TOOL SAVE.json SCRIPT [TRIALS]: plays SCRIPT (a purchase, then 32x waves)
# TRIALS times (default 50) on one data directory, killing each run with SIGKILL: every other run the
# moment its dump after the purchase arrives (the credit was flushed just before), the others after
# a random delay in the waves (seeded, so every run of the test kills at the same moments). After
# every kill the save file loads, and it never goes back: its kills and starts never fall below the
# file the run began with, and its credited purchases never below what the dump showed. The store's
# files stay readable JSON. A last run that is not killed delivers what was left pending: every
# purchase is then credited exactly once.
set -u
qm="$1" tool="$2" save="$3" script="$4" trials="${5:-50}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
python3 - "$qm" "$tool" "$save" "$script" "$trials" "$dir" <<'PY'
import json, os, random, signal, subprocess, sys, time

qm, tool, save, script, trials, work = sys.argv[1:7]
trials = int(trials)
data = os.path.join(work, "data")
os.mkdir(data)
env = dict(os.environ, QM_STORE="ok")
command = [qm, "--headless", "--tutorial-done", "--clock", "2027-01-05T10:00:00", "--data-dir", data, "--script"]

def write_fixture():
    for name in os.listdir(data):
        if name.startswith("store-"):
            os.remove(os.path.join(data, name))
    subprocess.run([tool, "save", "write", save, os.path.join(data, "qm.dat")], check=True, stdout=subprocess.DEVNULL)

def state():
    """Kills in total, starts, credited purchases and wave of the save file; None when it does not load."""
    done = subprocess.run([tool, "save", "dump", os.path.join(data, "qm.dat")], capture_output=True, text=True)
    if done.returncode != 0:
        return None
    d = json.loads(done.stdout)
    return (int(d["killedZombies"]), d["appStarts"], len(d["inApps"] or []),
            d["levelData"][0]["wave"] if d["levelData"] else 0)

def run(kill_at_dump, delay):
    """Plays the script and kills it; the credited purchases the dumps showed (-1: none) and whether it was killed."""
    game = subprocess.Popen(command + [script], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    credited = -1
    if kill_at_dump:
        for line in game.stdout:
            if line.startswith("{"):
                credited = json.loads(line)["store"]["credited"]
                break
        game.send_signal(signal.SIGKILL)
    else:
        time.sleep(delay)
        game.send_signal(signal.SIGKILL)
        for line in game.stdout:
            if line.endswith("}\n"):  # the kill may tear the last line
                credited = max(credited, json.loads(line)["store"]["credited"])
    game.wait()
    return credited, game.returncode == -signal.SIGKILL

rng = random.Random(36)
write_fixture()
failures, killed, at_flush = [], 0, 0
for trial in range(1, trials + 1):
    before = state()
    if before is None:
        sys.exit(f"trial {trial}: the save does not load before the run")
    if before[3] >= 15:  # begin again well before the wall falls (near wave 33)
        write_fixture()
        before = state()
    kill_at_dump = trial % 2 == 1
    delay = rng.uniform(0.04, 0.43)
    credited, was_killed = run(kill_at_dump, delay)
    killed += was_killed
    at_flush += kill_at_dump and credited >= 0
    when = "at the dump after the purchase" if kill_at_dump else f"after {delay:.3f} s"
    after = state()
    if after is None:
        failures.append(f"trial {trial} (killed {when}): the save does not load")
        continue
    problems = [f"{what} {a} -> {b}" for what, a, b in zip(("kills", "starts", "purchases"), before, after) if b < a]
    if after[2] < credited:
        problems.append(f"{after[2]} purchases in the file, the dump after the flush showed {credited}")
    for name in ("store-pending.json", "store-credits.json"):
        path = os.path.join(data, name)
        try:
            if os.path.exists(path):
                json.load(open(path))
        except ValueError:
            problems.append(f"{name} is no JSON")
    if problems:
        failures.append(f"trial {trial} (killed {when}): " + "; ".join(problems))

print(f"{trials} runs, {killed} killed, {at_flush} of them right after a flushed purchase")
if killed != trials:
    failures.append(f"{trials - killed} runs ended before their kill")
if at_flush < trials // 2:
    failures.append("too few runs reached the purchase's dump")
last = os.path.join(work, "last.txt")
open(last, "w").write("wait 2\n")
subprocess.run(command + [last], env=env, check=True, stdout=subprocess.DEVNULL)
bought = state()[2]
receipts = os.path.join(data, "store-receipts.jsonl")
purchased = sum('"outcome":"purchased"' in line for line in open(receipts)) if os.path.exists(receipts) else 0
pending = json.load(open(os.path.join(data, "store-pending.json")))["pending"]
if pending:
    failures.append(f"still pending after the last run: {pending}")
if bought != purchased:
    failures.append(f"the save credits {bought} purchases, the receipts log has {purchased}")
for line in failures:
    print(line)
sys.exit(1 if failures else 0)
PY
