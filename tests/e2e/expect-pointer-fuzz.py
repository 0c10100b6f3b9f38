#!/usr/bin/env python3
"""expect-pointer-fuzz.py QM [CASES] [SEED]: driver script lines around JSON pointers, each run in a
fresh data directory. A line is refused (exit 2), fails (exit 1) or holds (exit 0); never exit 3,
never a crash, and every run that got past the line check ends with the quit save."""
import os, random, subprocess, sys, tempfile

qm = sys.argv[1]
cases = int(sys.argv[2]) if len(sys.argv) > 2 else 150
rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)

# Where the dump has arrays, then the tokens an index could be.
roots = ["buildings", "popups", "labels", "controls", "dataManager", "money", "nothing"]
tokens = ["0", "1", "99999999999999999999", "18446744073709551615", "18446744073709551616",
          "-", "-1", "01", "00", "1e3", "0x10", " ", "", "~0", "~1", "~2", "~", "%2F", "money", "labels",
          "type", "level", "wave", "\u00e9", "a/b", "9" * 400]
ops = ["exists", "missing", "== 1", "!= null", "< 5", ">= -1e308", "== \"x\"", "<= 1e400", "== [1,", "> x"]


def line():
    if rng.random() < 0.1:
        return "expect " + "".join(rng.choice("/~01-9ab ") for _ in range(rng.randint(0, 30))) + " exists"
    pointer = "/" + rng.choice(roots) + "".join("/" + rng.choice(tokens) for _ in range(rng.randint(0, 4)))
    return "expect " + pointer + " " + rng.choice(ops)


failures = 0
for i in range(cases):
    text = line()
    with tempfile.TemporaryDirectory() as d:
        script = os.path.join(d, "s.txt")
        with open(script, "w") as f:
            f.write("wait 3\n" + text + "\n")
        run = subprocess.run([qm, "--headless", "--seed", "1", "--script", script, "--data-dir", os.path.join(d, "data")],
                             capture_output=True, text=True, errors="replace", timeout=60)
        saved = os.path.exists(os.path.join(d, "data", "qm.dat"))
        if run.returncode not in (0, 1, 2) or (run.returncode != 2 and not saved):
            failures += 1
            print(f"FAIL {text!r}: exit {run.returncode}, saved {saved}: {run.stderr.strip()[-300:]}")
print(f"{cases} expect lines, {failures} failures")
sys.exit(1 if failures else 0)
