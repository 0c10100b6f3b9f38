#!/usr/bin/env python3
"""The web build's size and speed figures for the README, measured on this machine:
  measure.py SOURCE_DIR QM QM_TOOL [DISPLAY] [speed]
- the page's whole transfer, each file as gzip -9 would send it;
- load to the first frame of the loading screen (QM-FIRST-FRAME, ms since navigation), 5 fresh loads;
- a 32x wave with 150 zombies (a save at wave 60, no towers, the daily calendar closed, 720 x 1280):
  the median of the frame-time outputs (--frame-times FILE, ?frame-times=1), in the same run:
  * on fixed frames without waiting: the page in headless Chromium and the desktop window under
    Xvfb running the same driver script, each time a frame's whole cost (step, drawing, present),
    both drawing with SDL's software renderer;
  * free-running: the page paced by the browser's animation frames and the desktop window pacing
    itself to the display (60 Hz), both driven by keys as a player would (CDP, xdotool).
With "speed" only the speed figures are measured."""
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

FRAMES = 600
CLOCK = "2027-01-04T12:00:00"
QUERY = f"seed=3&tutorial-done&clock={CLOCK}"
# The calendar would open by itself, but not while a wave runs: the field shows as a player sees it.
WAVE = ("tap Canvas/HUD/ButtonSpawn\nframes 30\n" + "key t\n" * 5 + f"wait 3\nframes {FRAMES}\n"
        "expect /timeScale == 32\nexpect /enemies/onField == 150\nexpect /daily/shown == false\n")


def frame_times(lines):
    times = []
    for line in lines:
        if line.startswith("QM-FRAME-TIMES ["):
            times += [float(t) for t in line[len("QM-FRAME-TIMES ["):-1].split(",")]
    return times


def median_p95(times):
    ordered = sorted(times)
    return statistics.median(ordered), ordered[min(len(ordered) - 1, round(0.95 * (len(ordered) - 1)))]


def press(browser, key, code, keycode):
    for kind in ("keyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=keycode)
    browser.pump(0.2)


def page_fixed(server, save):
    with Browser(width=720, height=1280) as browser:
        run.import_save(browser, server, save, QUERY)
        code, _ = run.run_script(browser, server, WAVE, QUERY + "&frame-times=1", timeout=600)
        if code != 0:
            run.fail(f"the wave script ended with {code}", browser)
        return frame_times(browser.console)[-FRAMES:]


def page_free(server, save):
    with Browser(width=720, height=1280) as browser:
        run.import_save(browser, server, save, QUERY)
        browser.open(server.url(QUERY + "&frame-times=1"))
        run.wait_for_game(browser)
        run.tap(browser, "Canvas/HUD/ButtonSpawn")
        browser.pump(0.5)
        for _ in range(5):
            press(browser, "t", "KeyT", 84)
        browser.pump(3)
        start = len(browser.console)
        browser.pump(FRAMES / 60)
        state = run.dump(browser)
        if state["timeScale"] != 32 or state["enemies"]["onField"] != 150 or state["daily"]["shown"]:
            run.fail(f"the free page's wave is at {state['timeScale']}x with {state['enemies']['onField']} "
                     f"zombies, the calendar {'shown' if state['daily']['shown'] else 'closed'}", browser)
        return frame_times(browser.console[start:])


def desktop_fixed(qm, save, display):
    with tempfile.TemporaryDirectory() as folder:
        open(os.path.join(folder, "qm.dat"), "wb").write(save)
        script = os.path.join(folder, "wave.txt")
        open(script, "w").write(WAVE)
        times = os.path.join(folder, "frames.txt")
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        out = subprocess.run([qm, "--window", "720x1280", "--tutorial-done", "--seed", "3", "--clock", CLOCK,
                              "--data-dir", folder, "--script", script, "--frame-times", times],
                             env=env, capture_output=True, text=True)
        if out.returncode != 0:
            run.fail("the desktop run failed: " + (out.stderr + out.stdout)[-400:])
        return [float(t) for t in open(times)][-FRAMES:]


def desktop_free(qm, save, display, picture):
    """The free window paces itself to the display (60 Hz under Xvfb); keys through xdotool as a
    player's: space starts the wave, t steps the speed. The last frame's picture goes to `picture`."""
    with tempfile.TemporaryDirectory() as folder:
        open(os.path.join(folder, "qm.dat"), "wb").write(save)
        times = os.path.join(folder, "frames.txt")
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        game = subprocess.Popen([qm, "--window", "720x1280", "--tutorial-done", "--seed", "3", "--clock", CLOCK,
                                 "--data-dir", folder, "--frame-times", times], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            window = subprocess.check_output(["xdotool", "search", "--sync", "--pid", str(game.pid)], env=env,
                                             text=True).split()[-1]
            # Focused, with the pointer over it, so that XTEST keys reach it; the popups that open by
            # themselves after the start (the calendar, then the rating) are closed first.
            subprocess.check_call(["xdotool", "windowfocus", "--sync", window], env=env)
            subprocess.check_call(["xdotool", "mousemove", "--window", window, "360", "640"], env=env)
            time.sleep(4)
            for _ in range(4):
                subprocess.check_call(["xdotool", "key", "Escape"], env=env)
                time.sleep(0.8)
            subprocess.check_call(["xdotool", "key", "space"], env=env)
            time.sleep(0.5)
            for _ in range(5):
                subprocess.check_call(["xdotool", "key", "t"], env=env)
                time.sleep(0.2)
            time.sleep(3)
            start = sum(1 for _ in open(times))
            time.sleep(FRAMES / 60 + 1)
            subprocess.call(["import", "-window", window, picture], env=env)
        finally:
            game.terminate()
            game.wait(30)
        return [float(t) for t in open(times)][start:start + FRAMES]


def main():
    source, qm, qm_tool = sys.argv[1:4]
    display = sys.argv[4] if len(sys.argv) > 4 else ":93"
    speed_only = len(sys.argv) > 5 and sys.argv[5] == "speed"
    web = os.path.join(source, "build/web")
    save = run.desktop_save(qm_tool, os.path.join(source, "tests/fixtures/saves/wave-17-empty-base.json"), 60)
    with run.Server(source) as server:
        if not speed_only:
            total = 0
            for name in sorted(os.listdir(web)):
                if name.startswith("index."):
                    size = len(gzip.compress(open(os.path.join(web, name), "rb").read(), 9))
                    total += size
                    print(f"transfer {name}: {size / 1e6:.2f} MB gzip -9")
            print(f"transfer total: {total / 1e6:.2f} MB (goal <= 15 MB)")
            firsts = []
            for _ in range(5):
                with Browser(width=720, height=1280) as browser:
                    browser.open(server.url("seed=3&tutorial-done"))
                    line = browser.wait_for(lambda l: l.startswith("QM-FIRST-FRAME "), 30)
                    firsts.append(float(line.split()[1]))
            print(f"load to first frame: median {statistics.median(firsts):.0f} ms of {sorted(firsts)} (goal <= 3000)")
        page = median_p95(page_fixed(server, save))
        desktop = median_p95(desktop_fixed(qm, save, display))
        print(f"32x wave, 150 zombies, 720x1280, fixed frames without waiting: page {page[0]:.2f} ms "
              f"(95th percentile {page[1]:.2f}), desktop window {desktop[0]:.2f} ms ({desktop[1]:.2f}) "
              f"median over {FRAMES} frames: {page[0] / desktop[0]:.2f}x (goal <= 2x)")
        free = median_p95(page_free(server, save))
        picture = os.path.join(tempfile.gettempdir(), "qm-measure-desktop-free.png")
        window = median_p95(desktop_free(qm, save, display, picture))
        print(f"the same free-running: page {free[0]:.2f} ms (95th percentile {free[1]:.2f}) paced by the "
              f"browser's animation frames, desktop window {window[0]:.2f} ms ({window[1]:.2f}) paced to the "
              f"display: {free[0] / window[0]:.2f}x (the window's last frame: {picture})")


if __name__ == "__main__":
    main()
