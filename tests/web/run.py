#!/usr/bin/env python3
"""The browser tests of the web build, one per command (CTest runs each):
  run.py SOURCE_DIR build                     build the page (scripts/build-web)
  run.py SOURCE_DIR script FILE QUERY         a driver script in the page; passes on QM-EXIT 0
  run.py SOURCE_DIR touch-merge OUT_DIR       a one-finger drag merges two towers (phone size, touch)
  run.py SOURCE_DIR screenshots OUT_DIR       the page at 390x844 and 1280x720, drawn and not blank
  run.py SOURCE_DIR save-after-crash          a flushed save survives a killed browser
  run.py SOURCE_DIR save-transfer QM_TOOL     through the settings' controls and the browser's file
                                              chooser, a broken file is refused and a desktop save
                                              imported plays there; the page's export (its control's
                                              download and Module.qmExportSave) is a save qm-tool reads
  run.py SOURCE_DIR backend QM_TOOL           ?backend=URL: the configuration comes by the browser's
                                              fetch from qm-tool serve-backend; a dead one falls back to the kept copy
Each says why and exits with CTest's skip code 77 when emscripten or chromium is missing."""
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import SKIP, Browser, find_chromium  # noqa: E402

PHONE = (390, 844)
DESKTOP = (1280, 720)


def fail(message, browser=None):
    print("FAIL: " + message)
    if browser:
        print("console:\n  " + "\n  ".join(line[:400] for line in browser.console[-40:]))
        if browser.errors:
            print("page errors:\n  " + "\n  ".join(browser.errors))
    sys.exit(1)


class Server:
    """scripts/serve-web's server on a free port, for the length of a test."""

    def __init__(self, source):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        self.process = subprocess.Popen([sys.executable, os.path.join(source, "tests/web/static_server.py"),
                                         "--port", str(self.port), os.path.join(source, "build/web")])
        deadline = time.time() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", self.port), 0.2).close()
                break
            except OSError:
                if time.time() > deadline:
                    raise
                time.sleep(0.05)

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/index.html" + ("?" + query if query else "")

    def close(self):
        self.process.terminate()
        self.process.wait(10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def run_script(browser, server, text, query, timeout=300):
    """Runs driver lines in the page; the exit code and the dumps."""
    browser.open(server.url(query + "&script=" + urllib.parse.quote(text)))
    line = browser.wait_for(lambda l: l.startswith("QM-EXIT "), timeout)
    if line is None:
        fail("the page never printed QM-EXIT", browser)
    dumps = [json.loads(l[len("QM-DUMP "):]) for l in browser.console if l.startswith("QM-DUMP ")]
    return int(line.split()[1]), dumps


def dump(browser):
    text = browser.evaluate("Module.ccall('qm_dump', 'string', [], [])")
    return json.loads(text) if text else None


def wait_for_game(browser, timeout=60):
    end = time.time() + timeout
    while time.time() < end:
        browser.pump(0.25)
        try:
            state = dump(browser)
        except RuntimeError:
            state = None
        if state and state.get("scene") == "Game":
            return state
    fail("the game scene never came", browser)


def locate(browser, path):
    """Where the object at path is, in CSS pixels of the page."""
    at = browser.evaluate(
        f"(() => {{ const p = Module.ccall('qm_locate', 'string', ['string'], [{json.dumps(path)}]);"
        " return p ? p.split(' ').map(Number) : null; })()")
    if not at:
        fail(f"'{path}' is not on the screen", browser)
    return at


def tap(browser, path):
    at = locate(browser, path)
    browser.touch("touchStart", [at])
    browser.pump(0.05)
    browser.touch("touchEnd", [])
    browser.pump(0.1)


def close_popups(browser, limit=10):
    """Closes the shown popup until none is left, through its own closer as a player would; one that
    waited in the queue (the level-up popup behind the day's calendar) shows in its turn."""
    for _ in range(limit):
        popups = dump(browser).get("popups", {})
        if not popups.get("top"):
            return
        top = [p for p in popups.get("shown", []) if p.get("name") == popups["top"]]
        if not top or not top[-1].get("closePath"):
            fail(f"the shown popup {popups['top']} has no closer", browser)
        tap(browser, top[-1]["closePath"])
        browser.pump(1)
    fail("popups kept opening", browser)


def open_phone(browser, server, query):
    browser.resize(*PHONE, mobile=True, scale=2)
    browser.open(server.url(query))
    return wait_for_game(browser)


def buy_two_towers_and_merge(browser):
    tap(browser, "Field/Base/Slots/Slot1")
    tap(browser, "Field/Base/Slots/Slot2")
    browser.pump(4)  # towers build for 3 s before they can be picked up
    state = dump(browser)
    towers = [b for b in state["buildings"] if b.get("type") == "Tower"]
    if len(towers) != 2 or not all(t["active"] for t in towers):
        fail(f"two built towers expected, found {towers}", browser)
    browser.drag_touch(locate(browser, "Field/Buildings/Tower"), locate(browser, "Field/Buildings/Tower[1]"))
    browser.pump(0.5)
    return dump(browser)


def desktop_save(qm_tool, fixture, wave):
    """The bytes of a desktop save file: a fixture's record at another wave, written by qm-tool."""
    with tempfile.TemporaryDirectory() as folder:
        record = json.load(open(fixture))
        record["levelData"][0]["wave"] = wave
        source = os.path.join(folder, "save.json")
        json.dump(record, open(source, "w"))
        subprocess.check_call([qm_tool, "save", "write", source, os.path.join(folder, "qm.dat")])
        return open(os.path.join(folder, "qm.dat"), "rb").read()


SETTINGS = "Canvas/Panels/Settings/Window/"


def wait_for_state(browser, test, what, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        browser.pump(0.25)
        state = dump(browser)
        if state and test(state):
            return state
    fail(f"{what} never came; the last transfer: {state.get('saveTransfer') if state else None}", browser)


def open_settings(browser):
    close_popups(browser)
    tap(browser, "Canvas/HUD/ButtonSettings")
    browser.pump(0.5)


def import_by_control(browser, path):
    """The settings' "Import save", answered in the browser's file chooser with the file at path."""
    browser.intercept_file_chooser()
    browser.file_choosers.clear()
    open_settings(browser)
    tap(browser, SETTINGS + "ButtonImportSave")
    end = time.time() + 10
    while not browser.file_choosers and time.time() < end:
        browser.pump(0.1)
    if not browser.file_choosers:
        fail("the import control opened no file chooser", browser)
    browser.choose_file(browser.file_choosers[-1], path)


def png_pixels(path):
    """The rows of an 8-bit RGB or RGBA PNG (what Chromium writes) as lists of (r, g, b)."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind = data[pos + 4:pos + 8]
        if kind == b"IHDR":
            width, height = int.from_bytes(data[pos + 8:pos + 12], "big"), int.from_bytes(data[pos + 12:pos + 16], "big")
            channels = {2: 3, 6: 4}[data[pos + 17]]
        elif kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return rows


def check_picture(path, browser):
    """A drawn game fills the whole page: many colours, and no black quarter (a drawing at the
    wrong scale leaves the right and the bottom of the canvas black)."""
    rows = png_pixels(path)
    colours = {pixel for row in rows[::8] for pixel in row[::8]}
    if len(colours) < 20:
        fail(f"{path} looks blank ({len(colours)} colours)", browser)
    height, width = len(rows), len(rows[0])
    corner = [rows[y][x] for y in range(height * 3 // 4, height, 8) for x in range(width * 3 // 4, width, 8)]
    if sum(1 for r, g, b in corner if r + g + b < 30) > len(corner) // 2:
        fail(f"{path}: the bottom right of the page is black: the drawing does not fill the canvas", browser)


def main():
    source, command, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    if command == "build":
        if not shutil.which("emcc"):
            print("SKIP: emscripten (emcc) is missing; scripts/install-deps installs it")
            return SKIP
        skipped = os.path.join(source, "build/web-skipped.txt")
        if os.path.exists(skipped):
            os.remove(skipped)
        build = subprocess.Popen([os.path.join(source, "scripts/build-web")], stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, text=True)
        last = "the web build cannot be made here"
        for line in build.stdout:
            sys.stdout.write(line)
            last = line.strip() or last
        build.wait()
        if build.returncode == SKIP:
            # The libraries' sources cannot be fetched here: the page tests say so and skip too.
            reason = last
            os.makedirs(os.path.dirname(skipped), exist_ok=True)
            open(skipped, "w").write(reason + "\n")
            print("SKIP: " + reason)
        return build.returncode
    if not shutil.which("emcc") or not find_chromium():
        print("SKIP: " + ("emscripten (emcc)" if not shutil.which("emcc") else "chromium") +
              " is missing; scripts/install-deps installs it")
        return SKIP
    if not os.path.exists(os.path.join(source, "build/web/index.html")):
        skipped = os.path.join(source, "build/web-skipped.txt")
        if os.path.exists(skipped):
            print("SKIP: " + open(skipped).read().strip())
            return SKIP
        fail("no page in build/web (the web.build test makes it)")
    with Server(source) as server:
        if command == "script":
            # The driver's scripts expect the portrait shape the headless game lays out for.
            with Browser(width=720, height=1280) as browser:
                code, _ = run_script(browser, server, open(args[0]).read(), args[1])
                if code != 0:
                    fail(f"the script ended with QM-EXIT {code}", browser)
        elif command == "touch-merge":
            with Browser(width=PHONE[0], height=PHONE[1]) as browser:
                open_phone(browser, server, "seed=3&tutorial-done")
                state = buy_two_towers_and_merge(browser)
                towers = [b for b in state["buildings"] if b.get("type") == "Tower"]
                if len(towers) != 1 or towers[0]["level"] != 2 or towers[0]["slot"] != 2:
                    fail(f"one tower of level 2 on slot 2 expected after the drag, found {towers}", browser)
                path = os.path.join(args[0], "web-phone-merged.png")
                browser.screenshot(path)
                check_picture(path, browser)
        elif command == "screenshots":
            with Browser() as browser:
                for (width, height), mobile, scale in ((PHONE, True, 3), (DESKTOP, False, 1)):
                    browser.resize(width, height, mobile=mobile, scale=scale)
                    browser.open(server.url("seed=3&tutorial-done"))
                    wait_for_game(browser)
                    browser.pump(1)
                    shape = browser.evaluate("[Module.canvas.clientWidth, Module.canvas.clientHeight,"
                                             " document.documentElement.scrollHeight]")
                    if shape[0] != width or shape[1] != height or shape[2] > height:
                        fail(f"the canvas should fill {width}x{height} without scrolling; found {shape}", browser)
                    path = os.path.join(args[0], f"web-{width}x{height}.png")
                    browser.screenshot(path)
                    check_picture(path, browser)
                # A phone turned (or a window resized) after the start: the canvas follows.
                browser.resize(PHONE[1], PHONE[0], mobile=True, scale=1)
                browser.pump(1.5)
                shape = browser.evaluate("[Module.canvas.clientWidth, Module.canvas.clientHeight]")
                if shape != [PHONE[1], PHONE[0]]:
                    fail(f"after turning to {PHONE[1]}x{PHONE[0]} the canvas is {shape}", browser)
                path = os.path.join(args[0], f"web-{PHONE[1]}x{PHONE[0]}-turned.png")
                browser.screenshot(path)
                check_picture(path, browser)
        elif command == "save-after-crash":
            profile = tempfile.mkdtemp(prefix="qm-chromium-")
            try:
                browser = Browser(profile=profile, width=PHONE[0], height=PHONE[1])
                open_phone(browser, server, "seed=3&tutorial-done")
                buy_two_towers_and_merge(browser)
                close_popups(browser)  # the level-up popup, and the calendar it may wait behind
                tap(browser, "Canvas/HUD/ButtonSpawn")  # a wave start saves the level
                browser.pump(3)
                if not dump(browser)["enemies"]["waveActive"]:
                    fail("the wave did not start", browser)
                browser.crash()
                with Browser(profile=profile) as again:
                    code, dumps = run_script(again, server, "dump\n", "seed=3&tutorial-done")
                    towers = [b for b in dumps[0]["buildings"] if b.get("type") == "Tower"] if dumps else []
                    if code != 0 or len(towers) != 1 or towers[0]["level"] != 2:
                        fail(f"the merged tower should be back after the crash; found {towers}", again)
            finally:
                shutil.rmtree(profile, ignore_errors=True)
        elif command == "save-transfer":
            qm_tool = args[0]
            fixture = os.path.join(source, "tests/fixtures/saves/wave-17-empty-base.json")
            folder = tempfile.mkdtemp(prefix="qm-transfer-")
            try:
                desktop = os.path.join(folder, "desktop.dat")
                with open(desktop, "wb") as out:
                    out.write(desktop_save(qm_tool, fixture, 41))
                broken = os.path.join(folder, "broken.dat")
                with open(broken, "wb") as out:
                    out.write(open(desktop, "rb").read()[:200])  # a save cut short
                downloads = os.path.join(folder, "downloads")
                os.mkdir(downloads)
                with Browser() as browser:
                    browser.open(server.url("seed=3&tutorial-done"))
                    wait_for_game(browser)
                    # A file that is no save is refused through the settings' control; the save stays.
                    import_by_control(browser, broken)
                    state = wait_for_state(browser, lambda s: s["saveTransfer"]["status"] == "refused",
                                           "the refusal of the broken file")
                    shown = state["labels"].get("TransferText", "")
                    if "broken.dat" not in shown or state["saveTransfer"]["keptAs"]:
                        fail(f"the refusal should name the file and keep nothing aside: {state['saveTransfer']}", browser)
                    # A desktop save (wave 41 done) through the same control: the game reloads into it.
                    browser.pump(0.5)
                    import_by_control(browser, desktop)
                    state = wait_for_state(browser, lambda s: s["saveTransfer"]["status"] == "done" and
                                           s.get("gameLoaded") and s["labels"].get("TextWave") == "42",
                                           "the imported save (wave 42 to play)")
                    if not state["saveTransfer"]["keptAs"].startswith("qm.dat.replaced-"):
                        fail(f"the replaced save should be kept aside: {state['saveTransfer']}", browser)
                    # A new load of the page finds the imported save in IndexedDB.
                    code, dumps = run_script(browser, server, "dump\n", "seed=3&tutorial-done")
                    if code != 0 or not dumps or dumps[0]["labels"].get("TextWave") != "42":
                        fail("after a reload the imported save should show wave 42; found "
                             f"{dumps[0]['labels'].get('TextWave') if dumps else None}", browser)
                    # The settings' "Export save" downloads the save file, which qm-tool reads.
                    browser.allow_downloads(downloads)
                    browser.open(server.url("seed=3&tutorial-done"))
                    wait_for_game(browser)
                    open_settings(browser)
                    tap(browser, SETTINGS + "ButtonExportSave")
                    end = time.time() + 20
                    files = []
                    while time.time() < end and not files:
                        browser.pump(0.25)
                        files = [f for f in os.listdir(downloads) if f.startswith("qm-save-") and f.endswith(".dat")]
                    if not files:
                        fail(f"the export control downloaded nothing: {os.listdir(downloads)}", browser)
                    exported = [open(os.path.join(downloads, files[0]), "rb").read(),
                                bytes(browser.evaluate("Array.from(Module.qmExportSave())"))]
                for data in exported:
                    with tempfile.NamedTemporaryFile(suffix=".dat") as out:
                        out.write(data)
                        out.flush()
                        text = subprocess.run([qm_tool, "save", "dump", out.name], capture_output=True, text=True)
                    if text.returncode != 0 or '"wave": 41' not in text.stdout:
                        fail(f"qm-tool cannot read the exported save: {text.stderr or text.stdout[:400]}")
            finally:
                shutil.rmtree(folder, ignore_errors=True)
        elif command == "backend":
            backend = subprocess.Popen([args[0], "serve-backend", "--config", os.path.join(source, "assets/data.json"),
                                        "--port", "0"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            try:
                url = backend.stdout.readline().strip().removeprefix("serving on ")
                with Browser() as browser:
                    # The second run, in the same profile, finds the downloaded copy kept in IndexedDB.
                    for address, wanted in ((url, "download"), ("http://127.0.0.1:9/", "cache")):
                        code, dumps = run_script(browser, server, "dump\n", "seed=3&tutorial-done&backend=" + address)
                        found = dumps[0]["dataManager"]["configSource"] if dumps else None
                        if code != 0 or found != wanted:
                            fail(f"with the backend {address} the configuration should be {wanted}; found {found}",
                                 browser)
            finally:
                backend.terminate()
                backend.wait(10)
        else:
            fail("unknown command " + command)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
