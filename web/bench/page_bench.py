# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
"""The page's figures, each beside its baseline from the same run.

page_bench.py SITE RQ_ITEMS MAKE_IMAGE BPS_BASELINE [ROUNDS]

- the size of each file served, and gzipped; the core and its glue
  (everything the page loads before a PO file is used), gzipped;
- from navigation to 358 names shown, beside a bare page on the same server
  that only reads the same file and shows its size (performance marks
  "rq-shown", the same automation for both);
- BPS creation in the page (the core module's call, in the page's own
  realm) beside rq-items patch's in-memory work on the same images, natively
  (BPS_BASELINE, bench/page_bps.cpp).
Medians; a ratio below the target holds it. Run by `tools/dev.sh bench`."""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import browsers  # noqa: E402
import page_server  # noqa: E402

SITE, RQ_ITEMS, MAKE_IMAGE, BASELINE = sys.argv[1:5]
ROUNDS = int(sys.argv[5]) if len(sys.argv) > 5 else 7
LOADED_FIRST = ["index.html", "page.css", "strings.js", "core.js", "core.wasm", "page.js", "offline.js"]


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def sizes():
    print("Files served (bytes, gzipped -9):")
    first = 0
    for name in sorted(os.listdir(SITE)):
        with open(os.path.join(SITE, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        if name in LOADED_FIRST:
            first += packed
        print("  %-12s %8d %8d%s" % (name, len(data), packed, "" if name in LOADED_FIRST else "  (PO module)"))
    print("  core and glue without the PO module, gzipped: %d bytes (target: at most %d)" % (first, 150 * 1024))


def wait_mark(browser, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        mark = browser.script("const m = performance.getEntriesByName('rq-shown'); return m.length ? m[0].startTime : null;")
        if mark is not None:
            return mark
        time.sleep(0.01)
    raise RuntimeError("no mark within %d s" % seconds)


def startup(browser, url, image):
    times = {"bare.html": [], "index.html": []}
    for round_ in range(ROUNDS + 1):
        for page in ("bare.html", "index.html"):
            browser.navigate(url + page)
            browser.send_keys("input[type=file][aria-label='Open image']", image)
            shown = wait_mark(browser)
            if page == "index.html":
                count = browser.script("return document.querySelector('select[aria-label=Item]').options.length;")
                assert count == 358, count
            if round_ > 0:  # the first round fills the caches
                times[page].append(shown)
    bare, editor = median(times["bare.html"]), median(times["index.html"])
    print("  %s: navigation to 358 names shown %.1f ms; bare page, file size shown %.1f ms; ratio %.2f "
          "(target: at most 2)" % (browser.name, editor, bare, editor / bare))


def bps(browser, url, original, edited_dump, native_ms, patch_size):
    browser.navigate(url + "index.html")
    browser.send_keys("input[type=file][aria-label='Open image']", original)
    wait_mark(browser)
    browser.send_keys("input[type=file][aria-label='Import translation']", edited_dump)
    time.sleep(0.5)
    # Batches of calls timed together: Firefox's clock counts whole milliseconds.
    result = browser.script("""
        const core = window.rqPage.core;
        const means = [];
        for (let batch = 0; batch < arguments[0]; batch++) {
          const start = performance.now();
          for (let k = 0; k < 10; k++) core.ccall('rq_make_patch', 'number', ['number', 'string'], [1, 'bench.bps']);
          means.push((performance.now() - start) / 10);
        }
        means.sort((a, b) => a - b);
        return [means[means.length >> 1], core._rq_answer_size()];""", ROUNDS)
    page_ms, size = result
    note = "" if size == patch_size else " (patch of %d bytes, rq-items' %d)" % (size, patch_size)
    print("  %s: BPS in the page %.1f ms; rq-items patch in memory %.1f ms; ratio %.2f (target: at most 2.5)%s"
          % (browser.name, page_ms, native_ms, page_ms / native_ms, note))


def main():
    work = tempfile.mkdtemp(prefix="rq-web-bench-")
    served = os.path.join(work, "site")
    shutil.copytree(SITE, served)
    here = os.path.dirname(os.path.abspath(__file__))
    for name in ("bare.html", "bare.js"):
        shutil.copy(os.path.join(here, name), served)
    original = os.path.join(work, "original.smc")
    other = os.path.join(work, "other.smc")
    edited = os.path.join(work, "edited.smc")
    subprocess.run([MAKE_IMAGE, original, "1"], check=True)
    subprocess.run([MAKE_IMAGE, other, "2"], check=True)
    # Every name and type of another image: the most a translation changes.
    dump = os.path.join(work, "edited.txt")
    with open(dump, "wb") as out:
        out.write(subprocess.run([RQ_ITEMS, "dump", other], check=True, capture_output=True).stdout)
    shutil.copyfile(original, edited)
    subprocess.run([RQ_ITEMS, "insert", edited, dump], check=True, capture_output=True)
    native = subprocess.run([BASELINE, original, edited, str(ROUNDS * 2)], check=True, capture_output=True)
    native_ms, patch_size = float(native.stdout.split()[0]), int(native.stdout.split()[1])

    sizes()
    server = page_server.serve(served)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    print("In the browsers, %d rounds each, medians:" % ROUNDS)
    for kind in (browsers.Chromium, browsers.Firefox):
        if not kind.available():
            print("  %s: not installed, skipped" % kind.name)
            continue
        downloads = os.path.join(work, "downloads-" + kind.name)
        os.makedirs(downloads)
        browser = kind(downloads, profile=os.path.join(work, "profile")) if kind is browsers.Firefox \
            else kind(downloads)
        try:
            startup(browser, url, original)
            bps(browser, url, original, dump, native_ms, patch_size)
        finally:
            browser.quit()
    server.shutdown()
    shutil.rmtree(work, ignore_errors=True)


main()
