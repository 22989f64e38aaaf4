# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Reads a running editor through AT-SPI, as a screen reader does: the
# names of its controls in the interface's language, the name canvas's
# text, its caret after a Right key, after a typed letter and after another
# item, and the events that announced them; the item list, which tells
# each entry it moves to with the arrow keys while closed, once; and the
# About box's order.
#
#   atspi_name.py PROGRAM IMAGE LANGUAGE
# IMAGE is rq_make_image's: item 0 is "Sword 0" with the sword icon over
# its first letter, item 1 "Potion 1", item 2 "Helm 2", item 3 "Ring 3".
# LANGUAGE (en or es) is the interface's, through the locale.
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program, image, language = sys.argv[1], sys.argv[2], sys.argv[3]
# What the string tables name the controls.
NAMES = {
    "en": {"canvas": "Item name", "list": "Item list", "slider": "Item type", "help": "alt+h",
           "about": "About Runequarry Item Name Editor", "version": "Version 1.0.0",
           "description": "The item's name in the game's font; type to overwrite the cell under the cursor"},
    "es": {"canvas": "Nombre del objeto", "list": "Lista de objetos", "slider": "Tipo de objeto", "help": "alt+u",
           "about": "Acerca de Runequarry Item Name Editor", "version": "Versión 1.0.0",
           "description": "El nombre del objeto en la letra del juego; escriba para sobrescribir la casilla "
                          "bajo el cursor"},
}[language]
LOCALE = {"en": "en_US.UTF-8", "es": "es_ES.UTF-8"}[language]
# The icon is one cell but eight characters of the list text, so the caret
# after one Right is at 8, not 1.
NAME = "<Espada>word 0    "
TYPED = "<Espada>xord 0    "

events = []
# (name, role) of each object told to have gained the focus.
focused = []


def record(event):
    if event.source is not None and event.source.name == NAMES["canvas"]:
        events.append((event.type, event.detail1, event.any_data))


def record_focus(event):
    if event.source is not None and event.detail1 == 1:
        focused.append((event.source.name, event.source.getRoleName()))


pyatspi.Registry.registerEventListener(record, "object:text-caret-moved", "object:text-changed")
pyatspi.Registry.registerEventListener(record_focus, "object:state-changed:focused")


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


def descendant(test):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "rq-item-name-edit":
            found = pyatspi.findDescendant(app, lambda node: node is not None and test(node))
            if found is not None:
                return found
    return None


def canvas():
    return descendant(lambda node: node.name == NAMES["canvas"])


def key(*keys):
    window = []

    def shown():
        window[:] = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^RQ Item Name Edit$"],
                                   capture_output=True, text=True).stdout.split()
        return bool(window)

    if not pump(20, shown):
        fail("the main window is not on the display")
    activated = subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], capture_output=True, text=True)
    if activated.returncode != 0:
        supported = subprocess.run(["xprop", "-root", "_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK"],
                                   capture_output=True, text=True)
        fail("the main window could not be given the focus: %s; root window: %s"
             % (activated.stderr.strip(), supported.stdout.strip() + supported.stderr.strip()))
    # Through XTEST to the focused window, as a keyboard types, never with
    # --window: that sends each press and release through XTEST while the
    # window has the focus but through XSendEvent once it has not, so a key
    # whose press opens a window that takes the focus (the About box's
    # mnemonic) has its release go past the X server, stays down there and
    # repeats into the next window on the display.
    subprocess.run(["xdotool", "key", *keys], check=True)


environment = dict(os.environ, LC_ALL=LOCALE, LANG=LOCALE, LANGUAGE=language)
editor = subprocess.Popen([program, image], env=environment)
found = None


def canvas_found():
    global found
    found = canvas()
    return found is not None


if not pump(30, canvas_found):
    fail("no object named %r in the editor's accessibility tree" % NAMES["canvas"])
if found.getRoleName() != "text":
    fail("the canvas's role is %s, not text" % found.getRoleName())
if found.description != NAMES["description"]:
    fail("the canvas's description is %r" % found.description)
slider = descendant(lambda node: node.getRoleName() == "slider")
if slider is None or slider.name != NAMES["slider"]:
    fail("the slider is named %r, not %r" % (slider and slider.name, NAMES["slider"]))
# A combo box's name is its entry; its own name is the label it is
# labelled by, which a screen reader says before the entry.
combo = descendant(lambda node: node.getRoleName() == "combo box")
labels = [target.name for relation in combo.getRelationSet()
          if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
          for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
if labels != [NAMES["list"]]:
    fail("the item list is labelled by %r, not %r" % (labels, [NAMES["list"]]))
print("named: %r, %r, list %r" % (found.name, slider.name, labels[0]))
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
key("Tab")
if not pump(10, lambda: any(role == "combo box" for name, role in focused)):
    fail("the item list did not get the focus: %r" % focused)
focused.clear()
key("Down")
if not pump(10, lambda: state() == (NEXT, 0) and seen("object:text-caret-moved", 0)):
    fail("after another item: text and caret %r, events %r" % (state(), events))
pump(0.5, lambda: False)
carets = [d for t, d, a in events if t == "object:text-caret-moved"]
if carets != [0]:
    fail("after another item the caret was told at %r, not once at 0" % carets)
print("after another item: %r, caret %d; events %r" % (state() + (events,)))


def entries_told():
    return [name for name, role in focused if role == "list item"]


# Each Down on the closed list tells the new entry, once.
for entry in [NEXT, "Helm 2     ", "Ring 3     "]:
    if entry != NEXT:
        focused.clear()
        key("Down")
    pump(10, lambda: entries_told())
    pump(0.5, lambda: False)
    if entries_told() != [entry]:
        fail("after Down the list told %r, not %r once" % (entries_told(), entry))
    print("Down: told %r" % entry)

# The About box as a screen reader walks it: the title and the version
# first, the lines of its rule separators, not frames to be read.
key(NAMES["help"], "a")
box = []
if not pump(10, lambda: box.append(descendant(lambda node: node.getRoleName() == "dialog"
                                              and node.name == NAMES["about"])) or box[-1] is not None):
    fail("no About box named %r" % NAMES["about"])
children = [box[-1][i] for i in range(box[-1].childCount)]
texts = [child.name for child in children if child.name and child.getRoleName() != "separator"]
if texts[:2] != ["Runequarry Item Name Editor", NAMES["version"]]:
    fail("the About box reads %r first" % texts[:2])
roles = sorted(child.getRoleName() for child in children if not child.name)
if roles.count("separator") != 2 or "frame" in roles or "panel" in roles:
    fail("the About box's unnamed parts are %r" % roles)
print("About box: %r; unnamed: %r" % (texts, roles))

editor.terminate()
editor.wait(10)
