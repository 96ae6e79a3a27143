"""What a screen reader gets from the window, through AT-SPI: run on the
shared X session under tests/a11y/with_atspi.sh. Starts pinword, changes a rule and copies by
keyboard (xdotool), and checks that the description changes a screen reader
speaks carry the new password and the copy's confirmation.

Usage: with_atspi.sh /usr/bin/python3 screen_reader_test.py PINWORD PINWORD_CLI
"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

pinword, cli = sys.argv[1], sys.argv[2]
expected = [subprocess.run([cli, "--course", "2"], capture_output=True, text=True,
                           check=True).stdout.strip(), "コピーしました"]
heard = []


def on_description(event):
    if event.source is not None:
        heard.append(event.source.description)
    if len(heard) >= len(expected):
        pyatspi.Registry.stop()


def window_id():
    done = subprocess.run(["xdotool", "search", "--all", "--pid", str(app.pid), "--name", "生成支援ツール"],
                          capture_output=True, text=True, check=False)
    return done.stdout.split()[0] if done.stdout.split() else None


steps = iter([
    # PassCopy has focus at start: Tab, Tab reaches コース; ↓ chooses course 02; Esc copies.
    ["key", "Tab"], ["key", "Tab"], ["key", "Down"], ["key", "Escape"],
])


def act():
    if app.poll() is not None:
        pyatspi.Registry.stop()  # pinword ended early: fail now, not at the time limit
        return False
    window = window_id()
    if window is None:
        return True  # not mapped yet: again
    step = next(steps, None)
    if step is None:
        return False
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    subprocess.run(["xdotool", *step], check=True)
    return True


app = subprocess.Popen([pinword], env={**__import__("os").environ})
try:
    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")
    GLib.timeout_add(300, act)
    GLib.timeout_add_seconds(60, pyatspi.Registry.stop)
    pyatspi.Registry.start()
finally:
    app.terminate()
    app.wait()

print("heard:", heard)
if app.returncode not in (0, -15):
    print("pinword ended early, with status", app.returncode)
sys.exit(0 if heard[:len(expected)] == expected else 1)
