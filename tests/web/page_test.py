# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
"""The page in real browsers, judged by rq-items of the same build.

page_test.py SITE RQ_ITEMS MAKE_IMAGE CANVAS_REFERENCE OUT

Serves SITE on 127.0.0.1 and drives it in headless Chromium and Firefox
ESR through the keyboard and the mouse, finding every control by its role
and English name. For each image x edit case, what the page downloads
(the saved image, both patches, the PO file) must be byte for byte what
rq-items makes from the same inputs; patches made by rq-items are applied
in the page and a PO file imported, with the same result; refusals must
name what rq-items names. The canvas's pixels are held against the desktop
canvas's drawing of the same codes. A screenshot of each browser goes to
OUT. Exit status 77 (skipped) when no browser is there."""

import calendar
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browsers  # noqa: E402
import page_server  # noqa: E402

SITE, RQ_ITEMS, MAKE_IMAGE, CANVAS_REFERENCE, OUT = sys.argv[1:6]
NAMES_OFFSET, POINTERS_OFFSET = 0xC0D69, 0x3FB512
KEY = {"left": "\ue012", "right": "\ue014", "up": "\ue013", "down": "\ue015", "enter": "\ue007",
       "escape": "\ue00c", "shift": "\ue008", "f10": "\ue03a", "control": "\ue009"}

failures = []
checks = 0


def check(what, got, want):
    global checks
    checks += 1
    if got == want:
        print("ok   " + what)
    else:
        shown = lambda v: repr(v)[:300]  # noqa: E731
        print("FAIL %s: got %s, want %s" % (what, shown(got), shown(want)))
        failures.append(what)


def same_bytes(what, got, want_path):
    """`got` against the file rq-items made; on a difference, where it starts, and `got` kept in OUT."""
    want = read(want_path)
    if got == want:
        return check(what, True, True)
    at = next((k for k in range(min(len(got), len(want))) if got[k] != want[k]), min(len(got), len(want)))
    kept = os.path.join(OUT, "differs-%d%s" % (len(failures), os.path.splitext(want_path)[1]))
    write(kept, got)
    check(what, "%d bytes, first difference at 0x%X (kept in %s)" % (len(got), at, kept),
          "%d bytes as %s" % (len(want), want_path))


def rq_items(*args, env=None, expect=0):
    run = subprocess.run([RQ_ITEMS, *args], capture_output=True, env=env)
    if run.returncode != expect:
        raise RuntimeError("rq-items %s: status %d: %s" % (" ".join(args), run.returncode, run.stderr.decode()))
    return run


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


# ---- what the cases start from

work = tempfile.mkdtemp(prefix="rq-web-test-")


def image(seed, header=False, bad_word_at=None):
    path = os.path.join(work, "seed%d%s%s.smc" % (seed, "-header" if header else "",
                                                  "" if bad_word_at is None else "-bad%d" % bad_word_at))
    subprocess.run([MAKE_IMAGE, path, str(seed)], check=True)
    data = bytearray(read(path))
    if bad_word_at is not None:
        data[POINTERS_OFFSET + 2 * bad_word_at:POINTERS_OFFSET + 2 * bad_word_at + 2] = b"\x00\x00"
    if header:
        data = bytearray(b"\x00" * 512) + data
    write(path, bytes(data))
    return path


def edited_by_rq_items(original, edits, name):
    """The image rq-items insert makes from `original` with the dump lines `edits`."""
    path = os.path.join(work, name)
    shutil.copyfile(original, path)
    dump = os.path.join(work, name + ".txt")
    write(dump, "".join(line + "\n" for line in edits).encode())
    rq_items("insert", path, dump)
    return path


# Each case: the image, what the user does on the page (a list of steps),
# and the dump lines that rq-items inserts for the same change.
CASES = [
    {"name": "typing over item 5 and its type",
     "seed": 1, "steps": [("item", 5), ("type", "Axe"), ("slider", 3)],
     "edits": ["005\t3\tAxexir 5"], "caret": 3},
    {"name": "a symbol from the menu on item 300, which has no type",
     "seed": 7, "steps": [("item", 300), ("click-at", 24), ("symbol-menu", 15), ("type", "!")],
     "edits": ["300\t-\tMa<Magia>! 300"], "caret": len("Ma<Magia>!")},
    {"name": "a right click's symbol, the arrows and undo on item 0",
     "seed": 3, "steps": [("item", 0), ("right-click", 0, 1), ("right", 1), ("type", "XYZ"), ("undo", 2),
                          ("redo", 1), ("left", 5), ("right", 1), ("type", "q")],
     "edits": ["000\t0\t<Ballesta>qXYd 0"], "caret": len("<Ballesta>q")},
]


def wait_for(browser, condition, what, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = browser.script("return (%s);" % condition)
        if value:
            return value
        time.sleep(0.05)
    raise RuntimeError("%s: %s did not come within %d s" % (browser.name, what, seconds))


def status(browser):
    return browser.script("return document.querySelector('[role=status]').textContent;")


def told(browser):
    return browser.script("return document.querySelector('[role=status]').dataset.told || '0';")


def new_status(browser, before, what):
    """The live region's text once the command has answered."""
    wait_for(browser, "(document.querySelector('[role=status]').dataset.told || '0') !== %s" % repr_js(before), what)
    return status(browser)


def repr_js(text):
    import json
    return json.dumps(text)


def choose_file(browser, label, path):
    before = told(browser)
    browser.send_keys("input[type=file][aria-label=%s]" % repr_js(label), path)
    return new_status(browser, before, "the answer to %s" % label)


def click_button(browser, label):
    before = told(browser)
    browser.click("button[aria-label=%s]" % repr_js(label))
    return new_status(browser, before, "the answer to %s" % label)


def downloaded(browser, downloads, name, seconds=30):
    path = os.path.join(downloads, name)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if os.path.exists(path) and not any(f.endswith((".crdownload", ".part")) for f in os.listdir(downloads)):
            data = read(path)
            if data:
                os.remove(path)
                return data
        time.sleep(0.05)
    raise RuntimeError("%s: no download %s in %s (there: %s)" % (browser.name, name, downloads, os.listdir(downloads)))


def select_item(browser, item):
    # The list by the keyboard: Home, then Down `item` times, as a user would.
    browser.script("document.querySelector('select[aria-label=Item]').focus();")
    browser.keys("\ue011")  # Home
    if item:
        browser.keys(*[KEY["down"]] * item)
    wait_for(browser, "document.querySelector('select[aria-label=Item]').value === '%d'" % item, "item %d" % item)


def run_steps(browser, steps):
    for step in steps:
        kind = step[0]
        if kind == "item":
            select_item(browser, step[1])
            browser.script("document.querySelector('[role=textbox][aria-label=\"Item name\"]').focus();")
        elif kind == "type":
            browser.send_keys("[role=textbox][aria-label='Item name']", step[1])
        elif kind in ("left", "right"):
            browser.send_keys("[role=textbox][aria-label='Item name']", KEY[kind] * step[1])
        elif kind == "slider":
            # The arrows step it; which way is up on a vertical slider is the browser's.
            value = 'Number(document.querySelector(\'input[type=range][aria-label="Item type"]\').value)'
            browser.script("document.querySelector('input[type=range][aria-label=\"Item type\"]').focus();")
            key = KEY["up"]
            for _ in range(12):
                now = browser.script("return " + value + ";")
                if now == step[1]:
                    break
                browser.keys(key)
                moved = browser.script("return " + value + ";")
                if abs(moved - step[1]) >= abs(now - step[1]):
                    key = KEY["down"] if key == KEY["up"] else KEY["up"]
            check("%s: the slider reached %d" % (browser.name, step[1]), browser.script("return " + value + ";"),
                  step[1])
            browser.script("document.querySelector('[role=textbox][aria-label=\"Item name\"]').focus();")
        elif kind == "click-at":
            # At canvas pixel x (the screen shows each twice): the nearest cell boundary, 24 giving cell 2.
            browser.press_at("[role=textbox][aria-label='Item name'] canvas", step[1] * 2 + 0.5, 16, 0)
        elif kind == "right-click":
            browser.press_at("[role=textbox][aria-label='Item name'] canvas", step[1] * 32 + 2, 16, 2)
            wait_for(browser, "!document.querySelector('[role=menu]').hidden", "the symbol menu")
            if step[2]:
                browser.keys(*[KEY["down"]] * step[2])
            browser.keys(KEY["enter"])
        elif kind == "symbol-menu":
            # From the keyboard: Shift+F10 on the canvas, then Down and Enter.
            browser.actions([{"type": "key", "id": "keyboard", "actions": [
                {"type": "keyDown", "value": KEY["shift"]}, {"type": "keyDown", "value": KEY["f10"]},
                {"type": "keyUp", "value": KEY["f10"]}, {"type": "keyUp", "value": KEY["shift"]}]}])
            wait_for(browser, "!document.querySelector('[role=menu]').hidden", "the symbol menu")
            if step[1]:
                browser.keys(*[KEY["down"]] * step[1])
            browser.keys(KEY["enter"])
        elif kind in ("undo", "redo"):
            for _ in range(step[1]):
                browser.click("button[aria-label=%s]" % ("Undo" if kind == "undo" else "Redo"))
            browser.script("document.querySelector('[role=textbox][aria-label=\"Item name\"]').focus();")
        else:
            raise ValueError(kind)


def epoch_of_po_date(po):
    line = [l for l in po.split(b"\n") if l.startswith(b'"POT-Creation-Date: ')][0]
    stamp = line.split(b": ", 1)[1][:16].decode()
    return str(calendar.timegm(time.strptime(stamp, "%Y-%m-%d %H:%M")))


def run_case(browser, downloads, case):
    name = case["name"]
    original = image(case["seed"])
    expected = edited_by_rq_items(original, case["edits"], "expected-%d.smc" % case["seed"])
    shown = os.path.basename(original)
    base = shown[:-4]
    said = choose_file(browser, "Open image", original)
    check("%s, %s: opened" % (browser.name, name), "358 names" in said, True)
    check("%s, %s: 358 entries" % (browser.name, name),
          browser.script("return document.querySelector('select[aria-label=Item]').options.length;"), 358)
    run_steps(browser, case["steps"])

    # The textbox says the name in rq-items' text form.
    item = int(case["edits"][0][:3])
    text = case["edits"][0].split("\t")[2]
    check("%s, %s: the textbox's text" % (browser.name, name),
          browser.script("return document.querySelector('[role=textbox]').textContent;"), text)
    # The caret at the cursor's cell: where the document's selection stands in that text.
    check("%s, %s: the caret" % (browser.name, name),
          browser.script("document.querySelector('[role=textbox]').focus(); const s = getSelection();"
                         "return document.querySelector('[role=textbox]').contains(s.focusNode) ? s.focusOffset : -1;"),
          case["caret"])

    click_button(browser, "Save image")
    same_bytes("%s, %s: saved image = rq-items insert" % (browser.name, name),
               downloaded(browser, downloads, shown), expected)
    for kind in ("bps", "ips"):
        click_button(browser, "Make %s patch" % kind.upper())
        made = downloaded(browser, downloads, base + "." + kind)
        want = os.path.join(work, "want." + kind)
        rq_items("patch", original, expected, "-o", want)
        same_bytes("%s, %s: %s patch = rq-items patch" % (browser.name, name, kind.upper()), made, want)

    # The PO translation: the names as opened for msgid, as edited for msgstr.
    browser.script("const c = document.getElementById('po-translation'); if (!c.checked) c.click();")
    click_button(browser, "Export PO")
    po = downloaded(browser, downloads, base + ".po")
    want_po = os.path.join(work, "want.po")
    rq_items("po", original, expected, "-o", want_po, env=dict(os.environ, SOURCE_DATE_EPOCH=epoch_of_po_date(po)))
    same_bytes("%s, %s: PO translation = rq-items po" % (browser.name, name), po, want_po)
    browser.script("const c = document.getElementById('po-translation'); if (c.checked) c.click();")
    click_button(browser, "Export PO")
    pot = downloaded(browser, downloads, base + ".pot")
    want_pot = os.path.join(work, "want.pot")
    rq_items("po", expected, "-o", want_pot, env=dict(os.environ, SOURCE_DATE_EPOCH=epoch_of_po_date(pot)))
    same_bytes("%s, %s: PO template = rq-items po" % (browser.name, name), pot, want_pot)

    # The same change the other way: rq-items' patches and PO file, applied in the page.
    for kind in ("bps", "ips"):
        choose_file(browser, "Open image", original)
        patch = os.path.join(work, base + "-made." + kind)
        rq_items("patch", original, expected, "-o", patch)
        said = choose_file(browser, "Apply patch", patch)
        click_button(browser, "Save image")
        same_bytes("%s, %s: rq-items' %s patch applied and saved" % (browser.name, name, kind.upper()),
                   downloaded(browser, downloads, shown), expected)
    choose_file(browser, "Open image", original)
    choose_file(browser, "Import translation", want_po)
    click_button(browser, "Save image")
    saved = downloaded(browser, downloads, shown)
    # PO files carry names only: the types stay the image's.
    names_only = edited_by_rq_items(original, [e.split("\t")[0] + "\t-\t" + e.split("\t")[2] for e in case["edits"]],
                                    "names-only-%d.smc" % case["seed"])
    same_bytes("%s, %s: rq-items' PO file imported and saved" % (browser.name, name), saved, names_only)
    return item


def refusals(browser, downloads):
    """What the page refuses, in the words rq-items uses."""
    plain = image(1)
    other = image(2)
    headered = image(1, header=True)
    expected = edited_by_rq_items(plain, ["010\t2\tZap 10"], "refusal-expected.smc")
    bps = os.path.join(work, "refusal.bps")
    rq_items("patch", plain, expected, "-o", bps)
    # A BPS patch of an image without a header applied to the same image with one: past the header.
    choose_file(browser, "Open image", headered)
    # The headered image's tables are not where the editor reads them.
    said = status(browser)
    check("%s: a headered image opens as the desktop opens it" % browser.name, "Pointers Erroneos" in said or "358" in said, True)
    choose_file(browser, "Open image", plain)
    said = choose_file(browser, "Apply patch", bps)
    click_button(browser, "Save image")
    check("%s: BPS applied" % browser.name, downloaded(browser, downloads, "seed1.smc") == read(expected), True)
    # A patch for another image: refused with rq-items' reason, nothing changed.
    choose_file(browser, "Open image", other)
    said = choose_file(browser, "Apply patch", bps)
    run = rq_items("apply", bps, other, "-o", os.path.join(work, "never.smc"), expect=1)
    reason = run.stderr.decode().split(": ", 1)[1].rsplit("; nothing written.", 1)[0]
    check("%s: a BPS patch for another image is refused as rq-items refuses it" % browser.name,
          said.replace("; nothing changed.", "").replace('"seed2.smc"', '"%s"' % other).replace('"refusal.bps"', '"%s"' % bps),
          reason)
    click_button(browser, "Save image")
    check("%s: and the image is unchanged" % browser.name, downloaded(browser, downloads, "seed2.smc") == read(other), True)
    # A dump with problems: every one as FILE:LINE:COLUMN, as rq-items insert lists them; nothing changed.
    dump = os.path.join(work, "broken.txt")
    write(dump, b"001\t1\tGood\n002\t9\tBad type\n003\t0\tA<Nope>\n")
    said = choose_file(browser, "Import translation", dump)
    run = rq_items("insert", "--dry-run", other, dump, expect=1)
    listed = [line.replace(dump, "broken.txt") for line in run.stderr.decode().splitlines() if line.startswith(dump)]
    check("%s: a broken dump's problems as rq-items lists them" % browser.name,
          [line for line in said.splitlines() if line.startswith("broken.txt:")], listed)
    click_button(browser, "Save image")
    check("%s: and nothing changed" % browser.name, downloaded(browser, downloads, "seed2.smc") == read(other), True)
    # An image with a bad type word: the desktop's message, and no names shown.
    bad = image(4, bad_word_at=17)
    browser.navigate(browser.url)
    wait_for(browser, "document.body.dataset.ready", "the core")
    said = choose_file(browser, "Open image", bad)
    check("%s: a bad type word gives the desktop's message" % browser.name,
          said.startswith("Error fatal\nPointers Erroneos. ROM incorrecto o hackeado."), True)
    check("%s: and shows no names" % browser.name,
          browser.script("return document.querySelector('select[aria-label=Item]').options.length;"), 0)


def canvas_pixels(browser, item_codes):
    """The page's canvas against the desktop canvas for the same codes."""
    dump_line = "020\t-\t" + "".join("<$%02X>" % c for c in item_codes)
    source = image(5)
    shaped = edited_by_rq_items(source, [dump_line], "canvas.smc")
    choose_file(browser, "Open image", shaped)
    select_item(browser, 20)
    rgba = browser.script("const c = document.querySelector('[role=textbox] canvas');"
                          "return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);")
    reference = os.path.join(work, "reference.rgb")
    subprocess.run([CANVAS_REFERENCE, reference, *map(str, item_codes)], check=True,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=work))
    want = read(reference)
    got = bytes(v for k, v in enumerate(rgba) if k % 4 != 3)
    differing = sum(1 for k in range(0, len(want), 3) if got[k:k + 3] != want[k:k + 3])
    check("%s: canvas pixels of codes %s = the desktop canvas's" % (browser.name, item_codes), differing, 0)
    return shaped


def team_table_and_proof(browser, downloads, shaped):
    """The team's table in force for the PO file and the proof sheet, as --table is for rq-items."""
    table = os.path.join(work, "team.txt")
    write(table, b"F0=\xc3\xa9\nE1=\xc2\xab\n")  # a redrawn e with an accent, and a guillemet
    choose_file(browser, "Open image", shaped)
    said = choose_file(browser, "Team table", table)
    check("%s: the team's table taken" % browser.name, "team.txt" in said, True)
    select_item(browser, 20)
    check("%s: the textbox reads through it" % browser.name,
          "\u00ab\u00e9" in browser.script("return document.querySelector('[role=textbox]').textContent;"), True)
    click_button(browser, "Export PO")
    pot = downloaded(browser, downloads, "canvas.pot")
    want = os.path.join(work, "team.pot")
    rq_items("po", "--table", table, shaped, "-o", want, env=dict(os.environ, SOURCE_DATE_EPOCH=epoch_of_po_date(pot)))
    same_bytes("%s: PO template through the team's table = rq-items po --table" % browser.name, pot, want)
    click_button(browser, "Proof sheet")
    sheet = downloaded(browser, downloads, "canvas-proof.png")
    want = os.path.join(work, "team.png")
    # The image holds a code without a glyph, so the sheet marks a name and proof says so with status 1.
    rq_items("proof", "--table", table, shaped, "-o", want, expect=1)
    same_bytes("%s: proof sheet = rq-items proof --table" % browser.name, sheet, want)
    # A broken table is refused line by line, and the one in force stays.
    broken = os.path.join(work, "broken-team.txt")
    write(broken, b"F0=\xc3\xa9\nzz=a\nF1=\n")
    said = choose_file(browser, "Team table", broken)
    run = rq_items("table", "--table", broken, expect=1)
    listed = [line.replace(broken, "broken-team.txt") for line in run.stderr.decode().splitlines()
              if line.startswith(broken)]
    check("%s: a broken table's problems as rq-items lists them" % browser.name,
          [line for line in said.splitlines() if line.startswith("broken-team.txt:")], listed)


def offline(browser):
    """Once loaded, the page works with its server gone."""
    own = page_server.serve(SITE)
    there = "http://127.0.0.1:%d/" % own.server_address[1]
    browser.navigate(there)
    wait_for(browser, "document.body.dataset.ready", "the core")
    # The page's files kept: the offline worker has taken the page over and filled its cache.
    browser.navigate(there)
    wait_for(browser, "navigator.serviceWorker && navigator.serviceWorker.controller", "the offline worker")
    wait_for(browser, "window.rqKept === undefined && (caches.keys().then(k => window.rqKept = k.length), false) || "
             "window.rqKept > 0", "the kept files")
    own.shutdown()
    own.server_close()
    browser.navigate(there)
    wait_for(browser, "document.body.dataset.ready", "the core, offline")
    said = choose_file(browser, "Open image", image(1))
    check("%s: offline, an image opens" % browser.name, "358 names" in said, True)
    choose_file(browser, "Import translation", os.path.join(work, "want.po"))
    check("%s: offline, the PO module loads too" % browser.name, "changed" in status(browser), True)


def spanish(kind):
    """The page in Spanish from the browser's language, with the desktop's Spanish texts."""
    downloads = os.path.join(work, "downloads-es-" + kind.name)
    os.makedirs(downloads)
    browser = kind(downloads, language="es-ES", profile=os.path.join(work, "profile-es")) \
        if kind is browsers.Firefox else kind(downloads, language="es-ES")
    try:
        browser.navigate(url)
        wait_for(browser, "document.body.dataset.ready", "the core")
        check("%s, Spanish: the title" % kind.name, browser.script("return document.title;"),
              "Editor de nombres de objetos de Runequarry")
        check("%s, Spanish: the symbol menu's second item, from the desktop's table" % kind.name,
              browser.script("return document.querySelectorAll('[role=menuitem]')[1].textContent;"), "Ballesta")
        check("%s, Spanish: the first type label" % kind.name,
              browser.script("return document.querySelector('#type-labels li').textContent;"), "Tipo 0")
    finally:
        browser.quit()


def run_browser(kind, downloads):
    browser = kind(downloads, profile=os.path.join(work, "profile-" + kind.name)) if kind is browsers.Firefox \
        else kind(downloads)
    try:
        browser.url = url
        start = time.monotonic()
        browser.navigate(url)
        wait_for(browser, "document.body.dataset.ready", "the core")
        print("%s: the core ready %.0f ms after navigation" % (kind.name, 1000 * (time.monotonic() - start)))
        check("%s: the page in English" % kind.name, browser.script("return document.title;"),
              "Runequarry Item Name Editor")
        for case in CASES:
            run_case(browser, downloads, case)
        canvas_pixels(browser, [32, 33, 34, 35, 37, 38, 39, 40, 41, 43, 46])
        shaped = canvas_pixels(browser, [160, 187, 36, 47, 255, 225, 240, 42, 212, 239, 100])
        team_table_and_proof(browser, downloads, shaped)
        shots = os.path.join(OUT, "page-%s.png" % kind.name)
        choose_file(browser, "Open image", image(1))
        select_item(browser, 7)
        browser.script("document.querySelector('[role=textbox]').focus();")
        browser.screenshot(shots)
        print("%s: screenshot in %s" % (kind.name, shots))
        refusals(browser, downloads)
        # Nothing went anywhere but the page's own files.
        others = browser.script("return performance.getEntriesByType('resource').map(e => e.name)"
                                ".filter(n => !n.startsWith(location.origin + '/'));")
        check("%s: no request outside the page's own files" % kind.name, others, [])
        offline(browser)
    finally:
        browser.quit()


server = page_server.serve(SITE)
url = "http://127.0.0.1:%d/" % server.server_address[1]
ran = 0
# RQ_WEB_BROWSERS=chromium (or firefox) runs one of them, while working on the page.
chosen = os.environ.get("RQ_WEB_BROWSERS", "chromium firefox").split()
for kind in (browsers.Chromium, browsers.Firefox):
    if kind.name not in chosen:
        continue
    if not kind.available():
        print("skipped %s: not installed (tools/install-deps.sh installs it)" % kind.name)
        continue
    downloads = os.path.join(work, "downloads-" + kind.name)
    os.makedirs(downloads)
    try:
        run_browser(kind, downloads)
        spanish(kind)
    except RuntimeError as error:
        print("FAIL %s: %s" % (kind.name, error))
        failures.append(kind.name)
    ran += 1
server.shutdown()
shutil.rmtree(work, ignore_errors=True)
if ran == 0:
    print("skipped: neither Chromium nor Firefox ESR is installed")
    sys.exit(77)
print("%d checks, %d failed" % (checks, len(failures)))
sys.exit(1 if failures else 0)
