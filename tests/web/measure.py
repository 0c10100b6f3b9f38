#!/usr/bin/env python3
"""The web build's size and speed figures for the README, measured on this machine:
  measure.py SOURCE_DIR QM QM_TOOL [DISPLAY]
- the page's whole transfer, each file as gzip -9 would send it;
- load to the first frame of the loading screen (QM-FIRST-FRAME, ms since navigation), 5 fresh loads;
- a 32x wave with 150 zombies (a save at wave 60, no towers): the median of the frame-time outputs
  (--frame-times, ?frame-times=1) of the page in headless Chromium and of the desktop window under
  Xvfb (its picture mode), both drawing with SDL's software renderer and running the same driver
  script on fixed frames, in the same run."""
import gzip
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402
from browser import Browser  # noqa: E402

WAVE = "tap Canvas/HUD/ButtonSpawn\n" + "key t\n" * 5 + "wait 3\n" + "frames 480\n" + "expect /timeScale == 32\n" + \
    "expect /enemies/onField == 150\n"
MEASURED_FRAMES = 480


def frame_times(lines):
    times = []
    for line in lines:
        if line.startswith("QM-FRAME-TIMES ["):
            times += [float(t) for t in line[len("QM-FRAME-TIMES ["):-1].split(",")]
    return times


def main():
    source, qm, qm_tool = sys.argv[1:4]
    display = sys.argv[4] if len(sys.argv) > 4 else ":93"
    web = os.path.join(source, "build/web")
    total = 0
    for name in sorted(os.listdir(web)):
        if name.startswith("index."):
            size = len(gzip.compress(open(os.path.join(web, name), "rb").read(), 9))
            total += size
            print(f"transfer {name}: {size / 1e6:.2f} MB gzip -9")
    print(f"transfer total: {total / 1e6:.2f} MB (goal <= 15 MB)")

    save = run.desktop_save(qm_tool, os.path.join(source, "tests/fixtures/saves/wave-17-empty-base.json"), 60)
    with run.Server(source) as server:
        firsts = []
        for _ in range(5):
            with Browser(width=720, height=1280) as browser:
                browser.resize(720, 1280)
                browser.open(server.url("seed=3&tutorial-done"))
                line = browser.wait_for(lambda l: l.startswith("QM-FIRST-FRAME "), 30)
                firsts.append(float(line.split()[1]))
        print(f"load to first frame: median {statistics.median(firsts):.0f} ms of {sorted(firsts)} (goal <= 3000)")

        with Browser(width=720, height=1280) as browser:
            browser.resize(720, 1280)
            run.import_save(browser, server, save, "seed=3&tutorial-done")
            code, _ = run.run_script(browser, server, WAVE, "seed=3&tutorial-done&frame-times=1", timeout=600)
            web_times = frame_times(browser.console)[-MEASURED_FRAMES:]
            if code != 0:
                run.fail(f"the wave script ended with {code}", browser)

    with tempfile.TemporaryDirectory() as folder:
        open(os.path.join(folder, "qm.dat"), "wb").write(save)
        script = os.path.join(folder, "wave.txt")
        open(script, "w").write(WAVE)
        env = dict(os.environ, DISPLAY=display, QM_TUTORIAL_DONE="1")
        out = subprocess.run([qm, "--window", "720x1280", "--screenshot", os.path.join(folder, "shot.png"),
                              "--script", script, "--frame-times", "--seed", "3", "--data-dir", folder],
                             env=env, capture_output=True, text=True)
        if out.returncode != 0:
            run.fail("the desktop run failed: " + out.stderr[-400:])
        desktop_times = frame_times(out.stdout.splitlines())[-MEASURED_FRAMES:]
    web_median, desktop_median = statistics.median(web_times), statistics.median(desktop_times)
    print(f"32x wave, 150 zombies, 720x1280: page {web_median:.2f} ms, desktop window {desktop_median:.2f} ms "
          f"median frame time over {MEASURED_FRAMES} frames: {web_median / desktop_median:.2f}x (goal <= 2x)")


if __name__ == "__main__":
    main()
