#!/usr/bin/python3
"""The phone's page in a real browser: Debian's chromium, headless, driven
through its DevTools protocol on a pipe (no extra modules). For an iPhone and
an Android phone (viewport and user agent): a screenshot, the primary button,
and the "Weitere Lieder" search as the user types it.
Usage: page_in_browser.py LINK SCREENSHOT_FOLDER"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

PHONES = {
    "iphone": dict(width=390, height=844, scale=3,
                   agent="Mozilla/5.0 (iPhone; CPU iPhone OS 18_5 like Mac OS X) AppleWebKit/605.1.15 "
                         "(KHTML, like Gecko) Version/18.5 Mobile/15E148 Safari/604.1",
                   primary="Als iPhone-Klingelton laden (M4R)"),
    "android": dict(width=412, height=915, scale=2.625,
                    agent="Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
                          "Chrome/126.0.0.0 Mobile Safari/537.36",
                    primary="Als Klingelton laden (MP3)"),
}


class Browser:
    def __init__(self, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        # The pipe's ends must be fds 3 and 4 in the browser; first out of the way.
        def fds():
            reading = os.dup(to_browser_r)
            writing = os.dup(from_browser_w)
            os.dup2(reading, 3)
            os.dup2(writing, 4)
            os.closerange(5, 1024)
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--remote-debugging-pipe", "--no-first-run", "--no-default-browser-check",
             "--disable-gpu", "--no-sandbox", "--disable-dev-shm-usage", "--disable-extensions", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--hide-scrollbars", "--font-render-hinting=none",
             f"--user-data-dir={profile}", "about:blank"],
            preexec_fn=fds, close_fds=False,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.next_id = 0
        self.buffer = b""
        self.events = []

    def _read_message(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 65536)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            reply = self._read_message()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self.events.append(reply)

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def wait_for(browser, session, expression, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        value = browser.call("Runtime.evaluate", session, expression=expression, returnByValue=True)
        if value.get("result", {}).get("value"):
            return True
        time.sleep(0.1)
    return False


def load(browser, session, url):
    browser.call("Page.navigate", session, url=url)
    if not wait_for(browser, session, "document.readyState === 'complete'"):
        raise RuntimeError(f"{url} did not load")


def main():
    link, folder = sys.argv[1], sys.argv[2]
    failures = []
    profile = tempfile.mkdtemp()
    browser = Browser(profile)
    try:
        for name, phone in PHONES.items():
            target = browser.call("Target.createTarget", url="about:blank")["targetId"]
            session = browser.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
            browser.call("Page.enable", session)
            browser.call("Runtime.enable", session)
            browser.call("Emulation.setDeviceMetricsOverride", session, width=phone["width"], height=phone["height"],
                         deviceScaleFactor=phone["scale"], mobile=True)
            browser.call("Emulation.setTouchEmulationEnabled", session, enabled=True)
            browser.call("Network.setUserAgentOverride", session, userAgent=phone["agent"])
            load(browser, session, link)
            primary = browser.call("Runtime.evaluate", session, returnByValue=True,
                                   expression="document.querySelector('a.p').textContent")["result"]["value"]
            if primary != phone["primary"]:
                failures.append(f"{name}: the primary button says {primary!r}")
            shot = browser.call("Page.captureScreenshot", session, format="png", captureBeyondViewport=True)
            with open(os.path.join(folder, f"handy-{name}.png"), "wb") as out:
                out.write(base64.b64decode(shot["data"]))

            # "Weitere Lieder": typing filters the list through the page's script.
            load(browser, session, link + "lieder")
            for typed, wanted in (("lobe", "Lobe den Herren"), ("groß", "Großer Gott")):
                browser.call("Runtime.evaluate", session,
                             expression="var q=document.getElementById('q');q.value='';q.focus();"
                                        "document.getElementById('liste').innerHTML='';")
                browser.call("Input.insertText", session, text=typed)
                # Every row holds the typed word, the wanted song among them.
                found = wait_for(browser, session,
                                 f"(function(){{var rows=[].map.call(document.querySelectorAll('#liste li'),"
                                 f"function(li){{return li.textContent}});"
                                 f"return rows.length>0 && rows.some(function(t){{return t.indexOf({json.dumps(wanted)})>=0}})"
                                 f" && rows.every(function(t){{return t.toLowerCase().indexOf({json.dumps(typed)})>=0}});}})()")
                if not found:
                    failures.append(f"{name}: typing {typed!r} does not list {wanted!r}")
            if name == "android":
                shot = browser.call("Page.captureScreenshot", session, format="png")
                with open(os.path.join(folder, "handy-weitere-lieder.png"), "wb") as out:
                    out.write(base64.b64decode(shot["data"]))
            browser.call("Target.closeTarget", targetId=target)
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
    for f in failures:
        print("FAILED:", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
