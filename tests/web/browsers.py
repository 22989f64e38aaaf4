# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
"""Headless Chromium and Firefox ESR driven through the W3C WebDriver
commands: Chromium through chromedriver's HTTP end, Firefox through its own
Marionette protocol (Debian packages no geckodriver), which carries the
same commands under WebDriver:* names. Each browser downloads into a folder
of the test's."""

import base64
import json
import os
import shutil
import socket
import subprocess
import time
import urllib.request

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, process, seconds=60):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if process.poll() is not None:
            raise RuntimeError("the browser ended before it listened (status %s)" % process.returncode)
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return
        except OSError:
            time.sleep(0.1)
    raise RuntimeError("nothing listened on port %d within %d s" % (port, seconds))


class Browser:
    """One session; the commands map to the W3C endpoints."""

    name = "?"

    def navigate(self, url):
        self.command("POST", "url", "WebDriver:Navigate", {"url": url})

    def script(self, source, *args):
        return self.command("POST", "execute/sync", "WebDriver:ExecuteScript",
                            {"script": source, "args": list(args)})

    def find(self, css):
        found = self.command("POST", "element", "WebDriver:FindElement", {"using": "css selector", "value": css})
        return found[ELEMENT] if isinstance(found, dict) else found

    def send_keys(self, css, text):
        element = self.find(css)
        self.command("POST", "element/%s/value" % element, "WebDriver:ElementSendKeys",
                     {"id": element, "text": text, "value": list(text)})

    def click(self, css):
        element = self.find(css)
        self.command("POST", "element/%s/click" % element, "WebDriver:ElementClick", {"id": element})

    def actions(self, actions):
        self.command("POST", "actions", "WebDriver:PerformActions", {"actions": actions})
        self.command("DELETE", "actions", "WebDriver:ReleaseActions", {})

    def keys(self, *keys):
        """Key presses on whatever has the focus."""
        steps = []
        for key in keys:
            steps += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        self.actions([{"type": "key", "id": "keyboard", "actions": steps}])

    def press_at(self, css, x, y, button):
        """A press and release of `button` at (x, y) from the element's top left corner."""
        element = self.find(css)
        box = self.script("const r = arguments[0].getBoundingClientRect(); return [r.width, r.height];",
                          {ELEMENT: element})
        # The pointer's origin is the element's centre.
        origin = {ELEMENT: element}
        self.actions([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
            {"type": "pointerMove", "origin": origin, "x": int(x - box[0] / 2), "y": int(y - box[1] / 2)},
            {"type": "pointerDown", "button": button},
            {"type": "pointerUp", "button": button}]}])

    def screenshot(self, path):
        data = self.command("GET", "screenshot", "WebDriver:TakeScreenshot", {"full": False})
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))


class Chromium(Browser):
    name = "chromium"

    @staticmethod
    def available():
        return shutil.which("chromium") and shutil.which("chromedriver")

    def __init__(self, downloads, language="en-US"):
        self.port = free_port()
        self.driver = subprocess.Popen(["chromedriver", "--port=%d" % self.port],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for_port(self.port, self.driver)
        options = {
            "binary": shutil.which("chromium"),
            "args": ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=900,760",
                     "--lang=" + language, "--no-first-run", "--disable-background-networking"],
            "prefs": {"download.default_directory": downloads, "download.prompt_for_download": False,
                      "profile.default_content_setting_values.automatic_downloads": 1,
                      "intl.accept_languages": language},
        }
        answer = self.http("POST", "/session", {"capabilities": {"alwaysMatch": {"goog:chromeOptions": options}}})
        self.session = answer["sessionId"]
        # Every download allowed, into the test's folder, without a question.
        self.http("POST", "/session/%s/goog/cdp/execute" % self.session,
                  {"cmd": "Browser.setDownloadBehavior",
                   "params": {"behavior": "allow", "downloadPath": downloads, "eventsEnabled": False}})

    def http(self, method, path, body):
        data = json.dumps(body).encode() if method == "POST" else None
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path), data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.loads(response.read())["value"]
        except urllib.error.HTTPError as error:
            raise RuntimeError("chromedriver: %s %s: %s" % (method, path, error.read().decode()[:400]))

    def command(self, method, endpoint, _marionette, body):
        return self.http(method, "/session/%s/%s" % (self.session, endpoint), body)

    def quit(self):
        try:
            self.http("DELETE", "/session/" + self.session, {})
        finally:
            self.driver.terminate()
            self.driver.wait(30)


class Firefox(Browser):
    name = "firefox"

    @staticmethod
    def available():
        return shutil.which("firefox-esr") or shutil.which("firefox")

    def __init__(self, downloads, language="en-US", profile=None):
        self.port = free_port()
        os.makedirs(profile, exist_ok=True)
        prefs = {
            "marionette.port": self.port, "browser.download.folderList": 2, "browser.download.dir": downloads,
            "browser.download.useDownloadDir": True, "browser.download.always_ask_before_handling_new_types": False,
            "browser.helperApps.neverAsk.saveToDisk": "application/octet-stream,image/png,text/x-gettext-translation",
            "browser.download.manager.showWhenStarting": False, "intl.accept_languages": language,
            "intl.locale.requested": language, "browser.shell.checkDefaultBrowser": False,
            "datareporting.policy.dataSubmissionEnabled": False, "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True, "network.captive-portal-service.enabled": False,
            "browser.safebrowsing.malware.enabled": False, "browser.safebrowsing.phishing.enabled": False,
            "extensions.update.enabled": False, "browser.search.update": False,
            "network.connectivity-service.enabled": False, "browser.newtabpage.enabled": False,
            "browser.startup.homepage_override.mstone": "ignore", "startup.homepage_welcome_url": "about:blank",
        }
        with open(os.path.join(profile, "user.js"), "w") as out:
            for key, value in prefs.items():
                out.write("user_pref(%s, %s);\n" % (json.dumps(key), json.dumps(value)))
        env = dict(os.environ, MOZ_HEADLESS="1", MOZ_HEADLESS_WIDTH="900", MOZ_HEADLESS_HEIGHT="760")
        self.process = subprocess.Popen([self.available(), "--headless", "--marionette", "--no-remote",
                                         "--profile", profile, "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        wait_for_port(self.port, self.process, 90)
        self.sock = socket.create_connection(("127.0.0.1", self.port), timeout=120)
        self.buffer = b""
        self.receive()  # the server's greeting
        self.next_id = 0
        self.send("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})

    def receive(self):
        while b":" not in self.buffer:
            self.buffer += self.recv()
        length, rest = self.buffer.split(b":", 1)
        while len(rest) < int(length):
            rest += self.recv()
        message, self.buffer = rest[:int(length)], rest[int(length):]
        return json.loads(message)

    def recv(self):
        data = self.sock.recv(65536)
        if not data:
            raise RuntimeError("Marionette closed the connection")
        return data

    def send(self, name, params):
        self.next_id += 1
        body = json.dumps([0, self.next_id, name, params]).encode()
        self.sock.sendall(str(len(body)).encode() + b":" + body)
        while True:
            kind, number, error, result = self.receive()
            if kind == 1 and number == self.next_id:
                break
        if error:
            raise RuntimeError("Marionette: %s: %s" % (name, json.dumps(error)[:400]))
        if isinstance(result, dict) and set(result) == {"value"}:
            return result["value"]
        return result

    def command(self, _method, _endpoint, name, body):
        return self.send(name, body)

    def quit(self):
        try:
            self.send("Marionette:Quit", {"flags": ["eForceQuit"]})
        except (RuntimeError, OSError):
            pass
        finally:
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(30)
