"""What a blind user hears: Orca, Debian's screen reader, over the window on
the shared X session, run under tests/a11y/with_atspi.sh. Starts Orca with a
debug log and pinword, works the window by keyboard (xdotool), and after each
step waits until Orca's log shows the speech that step must bring.

The test's Orca is a screen reader of its own, beside any other the user
runs: the X session's D-Bus session and AT-SPI bus are the test run's own,
it has its own home and runtime folders, and it is started without Orca's
launcher, which refuses to start while another Orca of the same user runs
(and with --replace would end it). It
speaks into a speech-dispatcher of its own whose one output module makes no
sound, whatever speech modules the machine has; the debug log still records
every utterance. Everything the test starts ends with it.

A window manager (openbox) runs for this test alone: Orca's mouse review
finds windows through it, and it gives the window focus back as a box
closes. It leaves the shared display as it found it.

Usage: with_atspi.sh /usr/bin/python3 orca_test.py PINWORD PINWORD_CLI
"""
import atexit
import json
import os
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

pinword, cli = sys.argv[1], sys.argv[2]
work = pathlib.Path(tempfile.mkdtemp(prefix="pinword-orca-"))
# Removed however the test ends, Orca's log and settings with it.
atexit.register(shutil.rmtree, work, ignore_errors=True)
log = work / "orca.log"
home = work / "home"
runtime = work / "runtime"
speech = work / "speech"
for folder in (home / ".config", runtime, speech / "modules", speech / "log"):
    folder.mkdir(parents=True)
runtime.chmod(0o700)
prefs = home / "orca"
prefs.mkdir()
# Orca's log is read as Orca writes it, a line at a time.
(prefs / "orca-customizations.py").write_text(
    "import orca.debug\norca.debug.debugFile.reconfigure(line_buffering=True)\n")
# Mouse review on: the fixed lists take no focus, and are heard under the pointer.
(prefs / "user-settings.conf").write_text(json.dumps({
    "general": {"enableMouseReview": True}, "pronunciations": {}, "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"]}},
}))
# Speech without sound: one module that runs `true` for each utterance, its
# audio (which it opens all the same) through libao's null driver. Naming
# the module leaves out every other, espeak-ng's too.
(speech / "speechd.conf").write_text(
    'AudioOutputMethod "libao"\n'
    'AddModule "silent" "sd_generic" "silent.conf"\n'
    'DefaultModule silent\n')
(speech / "modules" / "silent.conf").write_text(
    'GenericExecuteSynth "true"\n'
    'AddVoice "ja" "MALE1" "ja"\n'
    'AddVoice "en" "MALE1" "en"\n')
(home / ".libao").write_text("default_driver=null\n")
private = dict(os.environ, HOME=str(home), XDG_RUNTIME_DIR=str(runtime),
               XDG_CONFIG_HOME=str(home / ".config"), XDG_CACHE_HOME=str(home / ".cache"),
               XDG_DATA_HOME=str(home / ".local" / "share"),
               SPEECHD_ADDRESS=f"unix_socket:{runtime / 'speechd.sock'}")
# Orca as its launcher starts it, less the check for other Orcas: the
# process keeps its own name, so other Orcas do not count it either.
ORCA = f"""
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open({str(log)!r}, "w")
from orca import orca
orca.getSettingsManager().activate({str(prefs)!r}, {{}})
sys.path.insert(0, {str(prefs)!r})
sys.exit(orca.main())
"""

# How long Orca may take to say one thing on a busy machine; a step fails at
# once if Orca or pinword ends.
PATIENCE = 60


def password(*options):
    return subprocess.run([cli, *options], capture_output=True, text=True,
                          check=True).stdout.strip()


def spoken():
    text = log.read_text(encoding="utf-8", errors="replace") if log.exists() else ""
    # An utterance may run over lines (a message box's text).
    return re.findall(r"SPEECH OUTPUT: '(.*?)' ?(?:[{[]|$)", text, re.S | re.M)


def until(condition, failure, again=None, said=lambda: []):
    """Waits until condition() answers something, and returns it. Fails
    with `failure` after PATIENCE, or at once if a process of the test
    ends. `again`, if given, is done every two seconds meanwhile."""
    deadline = time.monotonic() + PATIENCE
    next_try = time.monotonic() + 2
    while not (answer := condition()):
        for name, process in started:
            if process.poll() is not None:
                fail(f"{name} ended (status {process.returncode}): {failure}", said())
        if time.monotonic() > deadline:
            fail(failure, said())
        if again is not None and time.monotonic() > next_try:
            again()
            next_try = time.monotonic() + 2
        time.sleep(0.1)
    return answer


def hear(what, since, again=None):
    """Waits until Orca has said something containing `what` (a text, or a
    pattern to search for) after the first `since` utterances; returns the
    utterances up to it, and where the next begin."""
    found = what.search if isinstance(what, re.Pattern) else lambda said: what in said

    def heard():
        said = spoken()
        return next(((said[since:i + 1], i + 1) for i in range(since, len(said)) if found(said[i])),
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
        if key.startswith("paste:"):
            paste(key[6:])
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


# Holds a text on the clipboard, as the application a user copies from does.
CLIPBOARD = """
import sys, gi
gi.require_version("Gtk", "3.0")
from gi.repository import Gtk, Gdk
clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
clipboard.set_text(sys.argv[1], -1)
print(flush=True)
Gtk.main()
"""


def paste(text):
    """Ctrl+V with the text on the clipboard (typing kana through xdotool
    may drop one)."""
    holder = start("the clipboard", ["/usr/bin/python3", "-c", CLIPBOARD, text],
                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    holder.stdout.readline()
    press("ctrl+v")
    started.remove(("the clipboard", holder))
    # Held until pinword has the text.
    until(lambda: box_holds(text), f"{text!r} was not pasted", said=spoken)
    end(holder)


def box_holds(text):
    import pyatspi
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == app.pid:
            box = pyatspi.findDescendant(application, lambda o: o.name == "パスワード")
            return box is not None and box.queryText().getText(0, -1) == text
    return False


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


def end_with_test():
    """Has the process ended should the test itself be killed."""
    import ctypes
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def start(name, command, env=None, **options):
    """Starts a process of the test in a process group of its own, which
    the test ends as a whole: whatever the process starts goes with it."""
    process = subprocess.Popen(command, env=env or private, process_group=0,
                               stdin=subprocess.DEVNULL, preexec_fn=end_with_test, **options)
    started.append((name, process))
    return process


def still_running():
    """The processes left that carry the test's runtime folder."""
    mark = f"XDG_RUNTIME_DIR={runtime}".encode()
    left = []
    for entry in pathlib.Path("/proc").iterdir():
        try:
            if entry.name.isdigit() and mark in (entry / "environ").read_bytes().split(b"\0"):
                left.append((entry / "comm").read_text().strip())
        except OSError:
            pass
    return left


def end(process):
    """Ends a process's group, and waits until the whole group is gone."""
    def gone():
        process.poll()
        try:
            os.killpg(process.pid, 0)
            return False
        except ProcessLookupError:
            return True
    for sent in (signal.SIGTERM, signal.SIGKILL):
        if gone():
            break
        try:
            os.killpg(process.pid, sent)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + 10
        while not gone() and time.monotonic() < deadline:
            time.sleep(0.1)
    process.wait()


started = []
app = None
try:
    start("speech-dispatcher", [
        "speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method",
        "unix_socket", "--socket-path", str(runtime / "speechd.sock"), "--config-dir",
        str(speech), "--pid-file", str(runtime / "speechd.pid"), "--log-dir", str(speech / "log")],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    until((runtime / "speechd.sock").exists, "speech-dispatcher did not start")
    start("openbox", ["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
          stderr=subprocess.DEVNULL)
    until(window_manager_running, "openbox did not start")
    start("Orca", ["/usr/bin/python3", "-c", ORCA], stdout=subprocess.DEVNULL,
          stderr=subprocess.DEVNULL)
    at = hear("Screen reader on", 0)[1]
    app = start("pinword", [pinword])
    caption = "生成支援ツール"
    # Focus once it is mapped, as a desktop gives a window just opened.
    window = until(lambda: window_of(app.pid, caption), "pinword's window did not open")
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    at = hear(caption, at)[1]
    # コピー has focus at start.
    at = hear("パスワードをコピー", at)[1]
    default = password()
    steps = [
        # Tab into the box: the whole password, not one kana short.
        (["Tab"], f"{default} selected"),
        # A rule changed by keyboard: the list item, then the new password.
        (["Tab", "Down"], password("--course", "2")),
        # The copies, each confirmed.
        (["Escape"], "コピーしました"),
        (["ctrl+shift+c"], "告知文をコピーしました"),
        # A menu item with its shortcut.
        (["alt+f"], ("クリップボードにコピー", "Ctrl+C")),
        (["i"], "画像をコピーしました"),
        # The all-reset: the default password again.
        (["ctrl+r"], default),
        # A read that a message box follows (autumn): its course once the box
        # is closed, and the whole password as focus lands in the box again.
        (["shift+Tab", "ctrl+a", "type:mashiatsu hishikeku usayori suhatsuka", "Return"], "読み込み"),
        (["Return"], ("コース: ", "ましあつ　ひしけく　うさより　すはつか.")),
        # A failed read: the box says why.
        (["ctrl+a", "paste:マシアヒ ヒウギナ ウサシフ スラツカ", "Return"],
         "7文字目の「ギ」は、パスワードに使われない文字です"),
        # Once it is closed, the whole text.
        (["Return"], "マシアヒ ヒウギナ ウサシフ スラツカ"),
        # The version box's text, its item chosen once the menu is open.
        (["alt+f"], "クリップボードにコピー"),
        (["a"], "version 2005.01.05"),
        (["Return"], None),
        # The QR view: what its code carries.
        (["ctrl+r"], default),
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
        if expected is None:
            # A box closed: nothing in particular is said.
            wait_until_closed("バージョン情報")
            print(f"{' '.join(step)}: (closed)")
            continue
        said = []
        first = at
        for what in expected if isinstance(expected, tuple) else (expected,):
            heard, after = hear(what, first)
            if len(heard) > len(said):
                said, at = heard, after
        print(f"{' '.join(step)}: {' / '.join(said)}")
    wait_until_closed("大きく表示")
    # Each box, opened once, had its text said once.
    for text in ("7文字目の「ギ」は、パスワードに使われない文字です", "version 2005.01.05"):
        times = sum(text in utterance for utterance in spoken())
        if times != 1:
            fail(f"Orca said {text!r} {times} times", [])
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
    for _, process in reversed(started):
        end(process)
    left = still_running()
    shutil.rmtree(work, ignore_errors=True)
    if left:
        fail("the test left these running: " + ", ".join(left), [])
print("Orca said all it must.")
