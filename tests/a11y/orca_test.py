"""What a blind user hears: Orca, Debian's screen reader, over the window on
the shared X session, run under tests/a11y/with_atspi.sh. Starts Orca with a
debug log and pinword, works the window by keyboard (xdotool), and after each
step waits until Orca's log shows the speech that step must bring.

A window manager (openbox) runs for this test alone: Orca's mouse review
finds windows through it, and it gives the window focus back as a box
closes. It leaves the shared display as it found it.

Usage: with_atspi.sh /usr/bin/python3 orca_test.py PINWORD PINWORD_CLI
"""
import atexit
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

pinword, cli = sys.argv[1], sys.argv[2]
work = pathlib.Path(tempfile.mkdtemp(prefix="pinword-orca-"))
# Removed however the test ends, Orca's log and settings with it.
atexit.register(shutil.rmtree, work, ignore_errors=True)
log = work / "orca.log"
(work / "prefs").mkdir()
# Orca's log is read as Orca writes it, a line at a time.
(work / "prefs" / "orca-customizations.py").write_text(
    "import orca.debug\norca.debug.debugFile.reconfigure(line_buffering=True)\n")
# Mouse review on: the fixed lists take no focus, and are heard under the pointer.
(work / "prefs" / "user-settings.conf").write_text(json.dumps({
    "general": {"enableMouseReview": True}, "pronunciations": {}, "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"]}},
}))

# How long Orca may take to say one thing on a busy machine; a step fails at
# once if Orca or pinword ends.
PATIENCE = 60


def password(*options):
    return subprocess.run([cli, *options], capture_output=True, text=True,
                          check=True).stdout.strip()


def spoken():
    text = log.read_text(encoding="utf-8", errors="replace") if log.exists() else ""
    return re.findall(r"SPEECH OUTPUT: '(.*?)'", text)


def until(condition, failure, again=None, said=lambda: []):
    """Waits until condition() answers something, and returns it. Fails
    with `failure` after PATIENCE, or at once if a process of the test
    ends. `again`, if given, is done every two seconds meanwhile."""
    deadline = time.monotonic() + PATIENCE
    next_try = time.monotonic() + 2
    while not (answer := condition()):
        for name, process in (("openbox", manager), ("Orca", orca), ("pinword", app)):
            if process is not None and process.poll() is not None:
                fail(f"{name} ended (status {process.returncode}): {failure}", said())
        if time.monotonic() > deadline:
            fail(failure, said())
        if again is not None and time.monotonic() > next_try:
            again()
            next_try = time.monotonic() + 2
        time.sleep(0.1)
    return answer


def hear(what, since, again=None):
    """Waits until Orca has said something containing `what` after the
    first `since` utterances; returns the utterances up to it, and where
    the next begin."""
    def heard():
        said = spoken()
        return next(((said[since:i + 1], i + 1) for i in range(since, len(said)) if what in said[i]),
                    None)
    return until(heard, f"Orca did not say {what!r}", again, lambda: spoken()[since:])


def fail(message, said):
    print("FAIL:", message)
    print("Orca said:", *said, sep="\n  ")
    sys.exit(1)


def window_of(pid, name):
    done = subprocess.run(["xdotool", "search", "--all", "--pid", str(pid), "--name", name],
                          capture_output=True, text=True, check=False)
    return done.stdout.split()[0] if done.stdout.split() else None


# What Orca says as a modifier goes down.
MODIFIERS = {"ctrl": "left control", "shift": "left shift", "alt": "left alt"}


def press(*keys):
    """Presses keys by their X names; "type:" and a text types the text.
    In a chord, each modifier is held until Orca has heard it go down: Qt
    hands keys to a screen reader before it acts on them, and on a busy
    machine a late answer would let the last key overtake its modifiers."""
    for key in keys:
        if key.startswith("type:"):
            subprocess.run(["xdotool", "type", "--delay", "20", key[5:]], check=True)
            continue
        *modifiers, last = key.split("+")
        for modifier in modifiers:
            since = len(spoken())
            subprocess.run(["xdotool", "keydown", modifier], check=True)
            # Pressed again should the first press have gone where no window had focus.
            hear(MODIFIERS[modifier], since, again=lambda m=modifier: subprocess.run(
                ["xdotool", "keyup", m, "keydown", m], check=True))
        subprocess.run(["xdotool", "key", last], check=True)
        for modifier in reversed(modifiers):
            subprocess.run(["xdotool", "keyup", modifier], check=True)


def wait_until_closed(title):
    until(lambda: window_of(app.pid, title) is None, f"{title} did not close")


def centre_of(name, role="text"):
    """Where on the screen pinword's control of that name and role is, as
    the accessibility bus tells a screen reader."""
    import pyatspi
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.get_process_id() != app.pid:
            continue
        found = pyatspi.findDescendant(
            application, lambda o: o.name == name and o.getRoleName() == role)
        if found is not None:
            box = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            return box.x + box.width // 2, box.y + box.height // 2
    fail(f"no {role} named {name} on the accessibility bus", [])


def in_pinword(window):
    """Waits until one of pinword's windows has the keyboard focus, giving
    it to the main window every two seconds meanwhile."""
    def focused():
        has = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True,
                             check=False).stdout.strip()
        shown = subprocess.run(["xdotool", "search", "--all", "--pid", str(app.pid), "--onlyvisible",
                                "--name", ""], capture_output=True, text=True,
                               check=False).stdout.split()
        return has in shown
    until(focused, "no window of pinword has the keyboard focus", again=lambda: subprocess.run(
        ["xdotool", "windowfocus", "--sync", window], check=False))


def window_manager_running():
    check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                           text=True, check=False)
    return "window id" in check.stdout


app = orca = None
manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
until(window_manager_running, "openbox did not start")
orca = subprocess.Popen(["orca", "--user-prefs", str(work / "prefs"), "--debug-file", str(log)],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    at = hear("Screen reader on", 0)[1]
    app = subprocess.Popen([pinword])
    caption = "生成支援ツール"
    # Focus once it is mapped, as a desktop gives a window just opened.
    window = until(lambda: window_of(app.pid, caption), "pinword's window did not open")
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    at = hear(caption, at)[1]
    # コピー has focus at start.
    at = hear("パスワードをコピー", at)[1]
    steps = [
        # A rule changed by keyboard: the list item, then the new password.
        (["Tab", "Tab", "Down"], password("--course", "2")),
        # The copies, each confirmed.
        (["Escape"], "コピーしました"),
        (["ctrl+shift+c"], "告知文をコピーしました"),
        (["alt+f"], "クリップボードにコピー"),
        (["i"], "画像をコピーしました"),
        # The all-reset: the default password again.
        (["ctrl+r"], password()),
        # A read that a message box follows (autumn): its course once the box is closed.
        (["shift+Tab", "ctrl+a", "type:mashiatsu hishikeku usayori suhatsuka", "Return"], "読み込み"),
        (["Return"], "コース: "),
        # The QR view: what its code carries.
        (["ctrl+k"], "このQRコードは"),
        (["Escape"], "escape"),
        # The large view: each step, then 閉じる.
        (["ctrl+b"], "1文字目"),
        (["space"], "2文字目"),
        (["Return"], "3文字目"),
        (["Right"], "4文字目"),
        (["Tab"], "閉じる"),
        (["Return"], "return"),
    ]
    for step, expected in steps:
        # Keys go where X has its focus: wait until one of pinword's windows has
        # it, as the window manager gives it back when a box closes.
        in_pinword(window)
        press(*step)
        said, at = hear(expected, at)
        print(f"{' '.join(step)}: {' / '.join(said)}")
    wait_until_closed("大きく表示")
    # The fixed lists, under the pointer, are said to be fixed, each by its name.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    for name in ("キャラ", "クラブ", "ボール", "大会名"):
        x, y = centre_of(name)

        def point(x=x, y=y):
            # Mouse review notices the pointer where it comes to rest, after a move.
            subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y - 1)], check=True)
            subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)
        point()
        said, at = hear(f"{name}　固定", at, again=point)
        print(f"pointer on {name}: {' / '.join(said)}")
    # A rule changed by mouse: the new password too.
    x, y = centre_of("バック", "radio button")
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)
    said, at = hear("notification ", at)
    print(f"click on バック: {' / '.join(said)}")
    if not re.search(r"notification [ぁ-ん□？]{4}　", said[-1]):
        fail("Orca did not say the new password", said)
finally:
    for process in (app, orca, manager):
        if process is not None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
print("Orca said all it must.")
