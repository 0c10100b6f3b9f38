"""A small client of Chromium's DevTools protocol for the browser tests: starts Debian's chromium
headless with a profile of its own, opens pages, reads the console, takes screenshots and sends
touch input. Needs Debian's python3-websocket."""
import base64
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.request

import websocket

SKIP = 77  # CTest's skip code (SKIP_RETURN_CODE)


def find_chromium():
    """Chromium from $QM_CHROMIUM or PATH; None when there is none."""
    for name in (os.environ.get("QM_CHROMIUM"), "chromium", "chromium-browser"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


class Browser:
    def __init__(self, profile=None, width=1280, height=720, autoplay=True, lang=None):
        """autoplay=False keeps Chromium's rule that sound waits for the first gesture; lang is the
        browser's language (navigator.languages)."""
        self.chromium = find_chromium()
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="qm-chromium-")
        args = [self.chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-dev-shm-usage",  # a small /dev/shm (a container's 64 MB) crashes pages
                "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
                f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                f"--window-size={width},{height}", "about:blank"]
        if autoplay:
            args.insert(1, "--autoplay-policy=no-user-gesture-required")
        if lang:
            args[1:1] = [f"--lang={lang}", f"--accept-lang={lang}"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start as root without it
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)  # a browser that crashed in this profile left its port behind
        # A session of its own, so that crash() can end the browser with all its helper processes.
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("chromium did not open its DevTools port")
            time.sleep(0.05)
        port = int(open(port_file).read().split()[0])
        pages = []
        while not pages:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as answer:
                pages = [t for t in json.load(answer) if t["type"] == "page"]
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.console = []
        self.errors = []
        self.file_choosers = []  # Page.fileChooserOpened, once intercept_file_chooser is on
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.resize(width, height)

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)

    def crash(self):
        """Ends the browser as a crash would: no unload, nothing written on the way out."""
        os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()
        self.socket.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _event(self, message):
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
            self.console.append(text)
        elif method == "Page.fileChooserOpened":
            self.file_choosers.append(message["params"])
        elif method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.errors.append(details.get("exception", {}).get("description", details.get("text")))

    def _receive(self, timeout):
        self.socket.settimeout(timeout)
        try:
            message = json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if "method" in message:
            self._event(message)
        return message

    def call(self, method, **params):
        self.next_id += 1
        wanted = self.next_id
        self.socket.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = self._receive(120)
            if message is None:
                raise RuntimeError(f"no answer to {method}")
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def pump(self, seconds):
        """Reads events for this long."""
        end = time.time() + seconds
        while time.time() < end:
            self._receive(max(0.01, end - time.time()))

    def wait_for(self, predicate, timeout):
        """Reads events until a console line satisfies the predicate; that line, or None."""
        end = time.time() + timeout
        checked = 0
        while True:
            for line in self.console[checked:]:
                if predicate(line):
                    return line
            checked = len(self.console)
            if time.time() >= end:
                return None
            self._receive(min(0.5, max(0.01, end - time.time())))

    def resize(self, width, height, mobile=False, scale=1):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=mobile)
        self.call("Emulation.setTouchEmulationEnabled", enabled=mobile, maxTouchPoints=5 if mobile else 1)

    def open(self, url):
        self.console.clear()
        self.call("Page.navigate", url=url)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result.get("result", {}).get("value")

    def intercept_file_chooser(self):
        """The page's file choosers open no dialog; they are reported in file_choosers instead."""
        self.call("Page.setInterceptFileChooserDialog", enabled=True)

    def choose_file(self, chooser, path):
        """Answers a reported file chooser with the file at path, as a player picking it would."""
        self.call("DOM.setFileInputFiles", files=[path], backendNodeId=chooser["backendNodeId"])

    def allow_downloads(self, folder):
        self.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=folder)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)])

    def drag_touch(self, start, end, steps=12, pause=0.03):
        """One finger from start to end, as a player would drag."""
        self.touch("touchStart", [start])
        self.pump(pause)
        for i in range(1, steps + 1):
            t = i / steps
            self.touch("touchMove", [(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t)])
            self.pump(pause)
        self.touch("touchEnd", [])
        self.pump(pause)
