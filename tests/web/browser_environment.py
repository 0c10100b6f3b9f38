"""What the page takes from the browser around it, each checked in Chromium as a player's browser
would give it: sound that waits for the first tap, the browser's language on a first start, and
the daily calendar on the browser's clock."""
import os
import shutil
import tempfile

import run
from browser import Browser

SOUND_STATE = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"


def sound_on_first_tap(server, source, args):
    """Browsers hold a page's sound until a gesture: the game's audio context waits, suspended,
    and the first tap of a finger starts it."""
    with Browser(width=run.PHONE[0], height=run.PHONE[1], autoplay=False) as browser:
        run.open_phone(browser, server, "seed=3&tutorial-done")
        browser.pump(0.5)
        before = browser.evaluate(SOUND_STATE)
        if before != "suspended":
            run.fail(f"before any tap the sound should wait (suspended); it is {before}", browser)
        browser.touch("touchStart", [(run.PHONE[0] / 2, run.PHONE[1] / 2)])
        browser.pump(0.05)
        browser.touch("touchEnd", [])
        browser.pump(0.5)
        after = browser.evaluate(SOUND_STATE)
        if after != "running":
            run.fail(f"after the first tap the sound should run; it is {after}", browser)


def language_of_first_start(server, source, args):
    """A first start (a fresh profile) shows the browser's language; a later start keeps the
    player's language whatever the browser says by then."""
    for browser_language, wanted in (("de-DE", "de-DE"), ("zh-CN", "zh-CN"), ("fr", "fr-FR")):
        with Browser(lang=browser_language) as browser:
            code, dumps = run.run_script(browser, server, "dump\n", "seed=3&tutorial-done")
            found = dumps[0]["language"] if dumps else None
            if code != 0 or found != wanted:
                run.fail(f"a browser in {browser_language} should start the game in {wanted}; found {found}",
                         browser)
    profile = tempfile.mkdtemp(prefix="qm-chromium-")
    try:
        for browser_language in ("ru-RU", "es-ES"):
            with Browser(profile=profile, lang=browser_language) as browser:
                code, dumps = run.run_script(browser, server, "dump\n", "seed=3&tutorial-done")
                found = dumps[0]["language"] if dumps else None
                if code != 0 or found != "ru-RU":
                    run.fail(f"the first start in ru-RU, then a browser in {browser_language}: the game should "
                             f"keep ru-RU; found {found}", browser)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def set_browser_clock(browser, script_id, year, month, day, hour, minute, second):
    """From the next page on, the browser's clock (Date.now) reads that local moment and goes on."""
    if script_id:
        browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script_id)
    source = (f"(() => {{ const shift = new Date({year}, {month - 1}, {day}, {hour}, {minute}, {second}).getTime()"
              " - Date.now(); const now = Date.now; Date.now = () => now() + shift; })();")
    return browser.call("Page.addScriptToEvaluateOnNewDocument", source=source)["identifier"]


CLAIM = "Canvas/Panels/DailyRewardPopup/Window/Claimable/ButtonClaim"
# Each day's run: (the browser's clock, the script, what the dump at its end must show).
DAYS = (
    ((2027, 1, 5, 10, 0, 0),
     "frames 5\nexpect /daily/claimable == true\nwait 2.7\nexpect /daily/shown == true\nexpect /daily/day == 0\n"
     f"tap {CLAIM}\nframes 20\ndump\n",
     {"claimable": False, "tiles": ["completed", "next"]}),
    ((2027, 1, 5, 11, 0, 0), "frames 5\ntap Canvas/HUD/LeftIdle/ButtonDaily\nframes 30\ndump\n",
     {"shown": True, "claimable": False, "timer": "22:59:"}),
    ((2027, 1, 6, 10, 0, 30),
     "frames 5\nexpect /daily/claimable == true\nwait 2.7\nexpect /daily/shown == true\nexpect /daily/day == 1\n"
     f"expect /daily/tiles/1 == \"active\"\ntap {CLAIM}\nframes 20\ndump\n",
     {"claimable": False, "tiles": ["completed", "completed", "next"]}),
)


def calendar_on_browser_clock(server, source, args):
    """The daily calendar reads the browser's clock: claimed on one day, waiting an hour later,
    the next day's claim due the day after, in one profile as a player's days go by."""
    fixture = os.path.join(source, "tests/fixtures/saves/wave-17-empty-base.json")
    save = run.desktop_save(args[0], fixture, 17)
    with Browser(width=720, height=1280) as browser:
        script_id = set_browser_clock(browser, None, *DAYS[0][0])
        run.import_save(browser, server, save, "seed=3&tutorial-done")
        for moment, script, wanted in DAYS:
            script_id = set_browser_clock(browser, script_id, *moment)
            code, dumps = run.run_script(browser, server, script, "seed=3&tutorial-done")
            daily = dumps[-1]["daily"] if dumps else {}
            found = {key: daily.get(key) for key in wanted}
            if "tiles" in wanted:
                found["tiles"] = daily.get("tiles", [])[:len(wanted["tiles"])]
            if "timer" in wanted:
                found["timer"] = daily.get("timer", "")[:len(wanted["timer"])]
            if code != 0 or found != wanted:
                run.fail(f"with the browser's clock at {moment} the calendar should show {wanted}; "
                         f"found {found} (exit {code})", browser)


COMMANDS = {"sound-first-tap": sound_on_first_tap, "language-first-start": language_of_first_start,
            "calendar-browser-clock": calendar_on_browser_clock}
