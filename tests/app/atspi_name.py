# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Reads the name canvas of a running editor through AT-SPI, as a screen
# reader does: its text, its caret after a Right key, after a typed letter
# and after another item, and the events that announced them.
#
#   atspi_name.py PROGRAM IMAGE
# IMAGE is rq_make_image's: item 0 is "Sword 0" with the sword icon over
# its first letter, item 1 "Potion 1".
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program, image = sys.argv[1], sys.argv[2]
# The icon is one cell but eight characters of the list text, so the caret
# after one Right is at 8, not 1.
NAME = "<Espada>word 0    "
TYPED = "<Espada>xord 0    "

events = []


def record(event):
    if event.source is not None and event.source.name == "Item name":
        events.append((event.type, event.detail1, event.any_data))


pyatspi.Registry.registerEventListener(record, "object:text-caret-moved", "object:text-changed")


def pump(seconds, until):
    """Runs the event loop until until() holds; False after `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        try:
            if until():
                return True
        except Exception:  # an object that is not there yet
            pass
        time.sleep(0.05)
    return False


def fail(message):
    print("FAIL: " + message)
    editor.terminate()
    sys.exit(1)


def canvas():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "rq-item-name-edit":
            found = pyatspi.findDescendant(app, lambda node: node is not None and node.name == "Item name")
            if found is not None:
                return found
    return None


def key(*keys):
    window = []

    def shown():
        window[:] = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^RQ Item Name Edit$"],
                                   capture_output=True, text=True).stdout.split()
        return bool(window)

    if not pump(20, shown):
        fail("the main window is not on the display")
    subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], check=False)
    subprocess.run(["xdotool", "key", "--window", window[0], *keys], check=True)


editor = subprocess.Popen([program, image])
found = None


def canvas_found():
    global found
    found = canvas()
    return found is not None


if not pump(30, canvas_found):
    fail("no object named \"Item name\" in the editor's accessibility tree")
if found.getRoleName() != "text":
    fail("the canvas's role is %s, not text" % found.getRoleName())
text = found.queryText()


def state():
    return text.getText(0, -1), text.caretOffset


def seen(kind, offset, data=None):
    return any(t == kind and d == offset and (data is None or a == data) for t, d, a in events)


if not pump(10, lambda: state() == (NAME, 0)):
    fail("text and caret %r, not %r" % (state(), (NAME, 0)))
print("read: %r, caret %d" % state())

events.clear()
key("Right")
if not pump(10, lambda: state() == (NAME, 8) and seen("object:text-caret-moved", 8)):
    fail("after Right: text and caret %r, events %r" % (state(), events))
print("after Right: %r, caret %d; events %r" % (state() + (events,)))

events.clear()
key("x")
if not pump(10, lambda: state() == (TYPED, 9) and seen("object:text-changed:delete", 8, "w")
            and seen("object:text-changed:insert", 8, "x") and seen("object:text-caret-moved", 9)):
    fail("after typing x: text and caret %r, events %r" % (state(), events))
print("after x: %r, caret %d; events %r" % (state() + (events,)))

# Another item from the list: the new name, and the caret heard once, at
# its start (not first at the last cell, where drawing the name ends).
NEXT = "Potion 1   "
events.clear()
key("Tab", "Down")
if not pump(10, lambda: state() == (NEXT, 0) and seen("object:text-caret-moved", 0)):
    fail("after another item: text and caret %r, events %r" % (state(), events))
pump(0.5, lambda: False)
carets = [d for t, d, a in events if t == "object:text-caret-moved"]
if carets != [0]:
    fail("after another item the caret was told at %r, not once at 0" % carets)
print("after another item: %r, caret %d; events %r" % (state() + (events,)))

editor.terminate()
editor.wait(10)
