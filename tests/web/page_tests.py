"""pinword.html in headless Chromium over file://, driven as a user drives it.

PINWORD_PAGE is the built page, PINWORD_CLI the native pinword-cli, whose
passwords the page must show. PINWORD_WEB_SEED replays a random walk;
PINWORD_LONG_WALKS=1 walks 2,000 actions instead of 300.
Every check waits for the state it checks, never for a fixed time.
"""
import atexit
import json
import os
import pathlib
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import browser  # noqa: E402

PAGE = pathlib.Path(os.environ["PINWORD_PAGE"]).resolve().as_uri()
CLI = os.environ["PINWORD_CLI"]
DEFAULT_PASSWORD = "すしあう　ひうきに　うさより　すいつか"


class _Batch:
    """One pinword-cli for every call of a run, a JSON line each way: a
    process a call would cost more than the page does."""

    def __init__(self):
        self.process = None

    def __call__(self, args):
        if self.process is None:
            self.process = subprocess.Popen([CLI, "batch"], stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE, text=True, encoding="utf-8")
            atexit.register(self.close)
        self.process.stdin.write(json.dumps(list(args)) + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline()
        if not answer:
            raise AssertionError(f"pinword-cli batch ended at {args}")
        answer = json.loads(answer)
        return subprocess.CompletedProcess([CLI, *args], answer["status"], answer["out"],
                                           answer["err"])

    def close(self):
        self.process.stdin.close()
        self.process.wait()
        self.process.stdout.close()


_batch = _Batch()


def cli(*args, check=True):
    done = _batch(args)
    if check and done.returncode != 0:
        raise AssertionError(f"pinword-cli {args}: {done.stderr}")
    return done


def novelty_flags():
    """pinword-cli's flags in --help's order, by the one rule each sets to 1."""
    defaults = json.loads(cli("--json").stdout)["rules"]
    flags = {}
    for flag in re.findall(r"^\s+(--[a-z-]+)\s{2,}", cli("--help").stdout, re.MULTILINE):
        done = cli("--json", flag, check=False)
        if done.returncode != 0 or not done.stdout.startswith("{"):
            continue
        rules = json.loads(done.stdout)["rules"]
        changed = [name for name, value in rules.items() if value != defaults[name]]
        if len(changed) == 1 and rules[changed[0]] == 1:
            flags[changed[0]] = flag
    if not flags:
        raise AssertionError("pinword-cli --help names no novelty rule")
    return flags


LISTS = ["Course", "Cup", "WindFix"]
GROUPS = {"Tee": 2, "Season": 4, "Weather": 3, "WindSpeed": 2}
NOVELTY_FLAGS = novelty_flags()
CHECKS = list(NOVELTY_FLAGS)
DISABLED = ["Chara", "Club", "Ball", "TourName", "TourNo"]
FIELDS = ["Course", "Tee", "Season", "Weather", "Cup", "WindSpeed", "WindFix"] + CHECKS
DEFAULTS = {name: 0 for name in FIELDS} | {"Season": 1}

# What the page shows, read from the controls themselves.
READ_CONTROLS = """
const rule = (name) => {
  const control = document.getElementById(name);
  if (control instanceof HTMLSelectElement) return control.selectedIndex;
  if (control && control.type === 'checkbox') return control.checked ? 1 : 0;
  if (control) return Number(control.value);
  return Number(document.querySelector(`input[name="${name}"]:checked`).value);
};
return {
  rules: Object.fromEntries(arguments[0].map((name) => [name, rule(name)])),
  disabled: arguments[1].map((name) => [rule(name), document.getElementById(name).disabled]),
  password: document.getElementById('Password').value,
};
"""

KATAKANA = str.maketrans({chr(c): chr(c + 0x60) for c in range(0x3041, 0x3097)})


HALF_WIDTH = str.maketrans(dict(zip(
    "あいうえかきくけさしすせたちつてなにはひふへまみむやゆよらりをん",
    "ｱｲｳｴｶｷｸｹｻｼｽｾﾀﾁﾂﾃﾅﾆﾊﾋﾌﾍﾏﾐﾑﾔﾕﾖﾗﾘｦﾝ")))
ROMAJI = {"あ": "a", "い": "i", "う": "u", "え": "e", "か": "ka", "き": "ki", "く": "ku", "け": "ke",
          "さ": "sa", "し": "shi", "す": "su", "せ": "se", "た": "ta", "ち": "chi", "つ": "tsu",
          "て": "te", "な": "na", "に": "ni", "は": "ha", "ひ": "hi", "ふ": "fu", "へ": "he",
          "ま": "ma", "み": "mi", "む": "mu", "や": "ya", "ゆ": "yu", "よ": "yo", "ら": "ra",
          "り": "ri", "を": "wo", "ん": "nn", "　": " - "}


def posted_forms(password):
    """The password as players post it: each form reads as the password itself."""
    return [
        password.translate(KATAKANA),
        password.translate(HALF_WIDTH),
        "".join(ROMAJI.get(c, c) for c in password),
        "".join(ROMAJI.get(c, c) for c in password).upper(),
        "「" + password.replace("　", "") + "」",
        "\u200b" + password.replace("　", "\t") + "\ufeff",
    ]


def cli_arguments(rules):
    args = [
        "--course", str(rules["Course"] + 1),
        "--tee", ["regular", "back"][rules["Tee"]],
        "--season", ["spring", "summer", "autumn", "winter"][rules["Season"]],
        "--weather", ["random", "sunny", "rain"][rules["Weather"]],
        "--wind", ["random", "strong"][rules["WindSpeed"]],
        "--cup", str(rules["Cup"]),
        "--wind-pattern", str(rules["WindFix"]),
    ]
    return args + [flag for name, flag in NOVELTY_FLAGS.items() if rules[name]]


def cli_password(rules):
    return cli(*cli_arguments(rules)).stdout.rstrip("\n")


def cli_decode(text):
    """The rules pinword-cli reads from a password, or None when it is faulty."""
    done = cli("decode", "--json", text, check=False)
    if done.returncode != 0:
        return None
    decoded = json.loads(done.stdout)
    rules = {name: value[0] if isinstance(value, list) else value
             for name, value in decoded["rules"].items()}
    return decoded["check"], decoded["password"], rules


def wait(driver, condition, timeout=10, message=""):
    return WebDriverWait(driver, timeout).until(lambda d: condition(), message)


class PageTest(unittest.TestCase):
    width, height = 1024, 800
    mobile = False
    # Console entries a test expects (CSP reports, say), by a part of their text.
    expected_errors = ()

    @classmethod
    def setUpClass(cls):
        cls.driver = browser.start(cls.width, cls.height)
        # Quit, its profile removed, even where the rest of the set-up fails.
        cls.addClassCleanup(cls.driver.quit)
        if cls.mobile:
            cls.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": cls.width, "height": cls.height, "deviceScaleFactor": 2, "mobile": True})

    def setUp(self):
        self.open()

    def open(self, fragment="", page=PAGE):
        # A new document each time. Only an address with a fragment can be
        # taken for a move within the document shown, so only then does the
        # browser leave it first.
        if "#" in page + fragment:
            self.driver.get("about:blank")
        self.driver.get(page + fragment)
        self.wait_until_ready()

    def wait_until_ready(self):
        wait(self.driver, lambda: self.driver.execute_script(
            "return document.documentElement.dataset.engine") == "ready", message="engine not ready")

    def tearDown(self):
        errors = [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"
                  and not any(part in entry["message"] for part in self.expected_errors)]
        self.assertEqual(errors, [], "errors in the console")

    # Driving the page.
    def element(self, id_):
        return self.driver.find_element(By.ID, id_)

    def radio(self, name, value):
        return self.driver.find_element(By.CSS_SELECTOR, f'input[name="{name}"][value="{value}"]')

    def state(self):
        return self.driver.execute_script(READ_CONTROLS, FIELDS, DISABLED)

    def password(self):
        return self.element("Password").get_attribute("value")

    def choose(self, name, value):
        if name in LISTS:
            Select(self.element(name)).select_by_index(value)
        elif name in GROUPS:
            self.radio(name, value).click()
        elif bool(value) != self.element(name).is_selected():
            self.element(name).click()

    def type_password(self, text):
        field = self.element("Password")
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        if text:
            self.driver.execute_cdp_cmd("Input.insertText", {"text": text})
        self.assertEqual(self.password(), text)

    def paste_into_password(self, text):
        """Puts text on the clipboard, as another program does, and pastes it with Ctrl+V."""
        self.driver.execute_script("""
            const scratch = document.createElement('textarea');
            scratch.id = 'Scratch';
            scratch.value = arguments[0];
            document.body.append(scratch);
        """, text)
        scratch = self.element("Scratch")
        scratch.click()
        scratch.send_keys(Keys.CONTROL, "a")
        scratch.send_keys(Keys.CONTROL, "c")
        self.driver.execute_script("document.getElementById('Scratch').remove()")
        field = self.element("Password")
        field.click()
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.CONTROL, "v")

    def clipboard(self):
        """What a paste into a plain text area gives."""
        self.driver.execute_script("""
            const probe = document.createElement('textarea');
            probe.id = 'Probe';
            document.body.append(probe);
        """)
        probe = self.element("Probe")
        probe.click()
        probe.send_keys(Keys.CONTROL, "v")
        text = probe.get_attribute("value")
        self.driver.execute_script("document.getElementById('Probe').remove()")
        return text

    def message(self):
        """Waits for the message box; returns its kind, title and text."""
        box = self.element("MessageBox")
        wait(self.driver, lambda: box.get_attribute("open") is not None, 5, "no message box")
        return (box.get_attribute("data-kind"), self.element("MessageTitle").text,
                self.element("MessageText").text)

    def answer_message(self):
        kind, _, text = self.message()
        self.element("MessageOk").click()
        wait(self.driver, lambda: self.element("MessageBox").get_attribute("open") is None, 5)
        return kind, text

    def no_message(self):
        self.assertIsNone(self.element("MessageBox").get_attribute("open"))

    def address(self):
        return self.driver.execute_script("return location.hash")

    def big_view_kana(self):
        """The kana the open large view shows, once it is open; closes it."""
        view = self.element("BigView")
        wait(self.driver, lambda: view.get_attribute("open") is not None, 5, "no large view")
        kana = "".join(k.text.split("\n")[1] for k in view.find_elements(By.CSS_SELECTOR, ".kana"))
        view.send_keys(Keys.ESCAPE)
        wait(self.driver, lambda: view.get_attribute("open") is None, 5)
        return kana

    def copy_status(self, expected):
        wait(self.driver, lambda: self.element("CopyStatus").text == expected, 5,
             f"status is not {expected}")


class UsingThePage(PageTest):
    def test_shows_the_default_rules_and_password_on_load(self):
        state = self.state()
        self.assertEqual(state["password"], DEFAULT_PASSWORD)
        self.assertEqual(state["rules"], DEFAULTS)
        self.assertEqual(state["disabled"], [[26, True], [0, True], [0, True], [0, True], [1, True]])
        self.assertEqual(self.driver.title,
                         "ＢＲＡＭＢＬＥ「オリジナル全国大会参加パスワード」生成支援ツール")
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "ja")
        self.assertEqual(Select(self.element("Cup")).options[1].text,
                         "パターン01（134 425 355 315 533 251）")
        # Copy has the focus, as in the window, but no ring until the keyboard moves it.
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "PassCopy")
        self.assertFalse(self.driver.execute_script(
            "return document.getElementById('PassCopy').matches(':focus-visible')"))

    def test_rule_changes_show_the_password_of_pinword_cli(self):
        cases = [
            {"Course": 11, "Tee": 1, "Weather": 2, "WindSpeed": 1},
            {"Course": 8, "Season": 0, "Weather": 1, "Mirror": 1},
            {"Cup": 3},
            {"Season": 3, "WindFix": 15, "Rough": 1},
            {"Course": 4} | {name: 1 for name in CHECKS},
            {"Course": 10, "Season": 3, "Weather": 1, "WindSpeed": 1, "Cup": 7},
            {"Course": 8, "Season": 0, "Weather": 1, "WindSpeed": 1, "Cup": 1},
            {"Tee": 1, "Season": 2, "WindFix": 4, "BackSpin": 1, "Banker": 1},
        ]
        for case in cases:
            with self.subTest(case=case):
                self.element("Reset").click()
                for name, value in case.items():
                    self.choose(name, value)
                rules = DEFAULTS | case
                self.assertEqual(self.state()["rules"], rules)
                self.assertEqual(self.password(), cli_password(rules))

    def test_arrow_keys_on_a_list_recompose(self):
        course = self.element("Course")
        course.send_keys(Keys.DOWN)
        course.send_keys(Keys.DOWN)
        self.assertEqual(self.state()["rules"]["Course"], 2)
        self.assertEqual(self.password(), cli_password(DEFAULTS | {"Course": 2}))

    def test_all_reset_returns_every_rule(self):
        for name, value in {"Course": 6, "Tee": 1, "Season": 0, "Weather": 2, "Cup": 9,
                            "WindSpeed": 1, "WindFix": 2, "Tree": 1, "Senior": 1}.items():
            self.choose(name, value)
        self.assertNotEqual(self.password(), DEFAULT_PASSWORD)
        self.element("Reset").click()
        self.assertEqual(self.state()["rules"], DEFAULTS)
        self.assertEqual(self.password(), DEFAULT_PASSWORD)

    def test_typed_text_stays_until_the_next_rule_change(self):
        self.type_password("abc")
        self.element("Reset").click()
        self.assertEqual(self.password(), "abc")
        self.choose("Tree", 1)
        self.assertEqual(self.password(), cli_password(DEFAULTS | {"Tree": 1}))

    def test_reading_a_password_back(self):
        rules = DEFAULTS | {"Course": 11, "Tee": 1, "Weather": 2, "WindSpeed": 1}
        shown = cli_password(rules)
        # Katakana, no separators, blanks around: read with Enter.
        self.choose("Cup", 5)
        self.type_password("  " + shown.replace("　", "").translate(KATAKANA) + " ")
        self.element("Password").send_keys(Keys.ENTER)
        self.no_message()
        self.assertEqual(self.state()["rules"], rules)
        self.assertEqual(self.password(), shown)

        # A first character pinword cannot check stays as the player has it.
        unknown = DEFAULTS | {"Course": 3, "Season": 3, "Weather": 1, "Cup": 5, "Mirror": 1}
        from_the_game = "ま" + cli_password(unknown)[1:]
        self.type_password(from_the_game)
        self.element("ReadBack").click()
        self.no_message()
        self.assertEqual(self.state()["rules"], unknown)
        self.assertEqual(self.password(), from_the_game)

        # A wrong check character is corrected, with a warning naming both.
        self.type_password("は" + shown[1:])
        self.element("Password").send_keys(Keys.ENTER)
        kind, text = self.answer_message()
        self.assertEqual(kind, "warning")
        self.assertIn("「は」", text)
        self.assertIn("「ま」", text)
        self.assertEqual(self.state()["rules"], rules)
        self.assertEqual(self.password(), shown)

        # Spring or autumn: spring, and a note.
        autumn = DEFAULTS | {"Course": 4, "Season": 2, "Rough": 1}
        self.type_password(cli_password(autumn))
        self.element("ReadBack").click()
        kind, text = self.answer_message()
        self.assertEqual(kind, "information")
        self.assertIn("秋", text)
        self.assertEqual(self.state()["rules"], autumn | {"Season": 0})

    def test_reading_the_shown_password_changes_nothing(self):
        self.choose("Mirror", 1)
        before = self.state()
        self.driver.execute_script("""
            window.changes = 0;
            document.getElementById('Password').addEventListener('input', () => ++window.changes);
            new MutationObserver(() => ++window.changes).observe(document.body,
                {subtree: true, attributes: true, attributeFilter: ['value', 'checked', 'selected']});
        """)
        self.element("Password").send_keys(Keys.ENTER)
        self.no_message()
        self.assertEqual(self.state(), before)
        self.assertEqual(self.driver.execute_script("return window.changes"), 0)

    def test_reading_a_faulty_password_changes_nothing_and_points_at_the_fault(self):
        # The messages are the engine's, pinned in its tests: here, that the
        # page shows the engine's answer and selects what it names.
        cases = [
            # text, what the message says, selection start, selected text
            ("", "入力されていません", 0, ""),
            ("すしあう　ひXきに　うさより　すいつか", "6文字目の「X」", 6, "X"),
        ]
        self.choose("Cup", 3)
        self.choose("Season", 0)
        before = self.state()["rules"]
        for text, says, start, selected in cases:
            with self.subTest(text=text):
                self.type_password(text)
                self.element("Password").send_keys(Keys.ENTER)
                kind, message = self.answer_message()
                self.assertEqual(kind, "warning")
                self.assertIn(says, message)
                state = self.state()
                self.assertEqual(state["rules"], before)
                self.assertEqual(state["password"], text)
                self.assert_selected(start, selected)

    def assert_selected(self, start, selected):
        field = self.element("Password")
        wait(self.driver, lambda: self.driver.switch_to.active_element == field, 5, "box not focused")
        self.assertEqual(
            self.driver.execute_script(
                "const f = arguments[0];"
                "return [f.selectionStart, f.value.slice(f.selectionStart, f.selectionEnd)]",
                field),
            [start, selected])

    def test_copy_puts_exactly_the_shown_text_on_the_clipboard(self):
        self.choose("Weather", 1)
        shown = self.password()
        for way in ["clipboard API", "selection fallback"]:
            with self.subTest(way=way):
                if way == "selection fallback":
                    self.driver.execute_script(
                        "Object.defineProperty(navigator, 'clipboard', {value: undefined})")
                self.element("PassCopy").click()
                self.copy_status("コピーしました")
                self.assertEqual(self.clipboard(), shown)

    def test_a_failed_copy_says_so(self):
        # Every change of the live region is kept: a later announcement may
        # take the region's place before a poll could read it.
        self.driver.execute_script(LISTEN)
        self.driver.execute_script("""
            Object.defineProperty(navigator, 'clipboard', {value: undefined});
            document.execCommand = () => false;
        """)
        self.element("PassCopy").click()
        status = self.element("CopyStatus")
        WebDriverWait(self.driver, 5).until(lambda d: status.text != "")
        self.assertIn("コピーできませんでした", status.text)
        # A screen reader hears it from the page's live region.
        wait(self.driver, lambda: any("コピーできませんでした" in text for text in
                                      self.driver.execute_script("return window.heard")),
             5, "the failure is not told")

    def test_version_box(self):
        self.element("Version").click()
        box = self.element("VersionBox")
        wait(self.driver, lambda: box.get_attribute("open") is not None, 5)
        self.assertIn("バージョン情報", box.text)
        self.assertIn("version 2005.01.05", box.text)
        box.find_element(By.TAG_NAME, "button").click()
        wait(self.driver, lambda: box.get_attribute("open") is None, 5)
        self.assertTrue(self.element("Copyright").text.startswith("作成 "))

    def test_tab_walks_the_window_order_with_visible_focus(self):
        self.driver.execute_script("document.getElementById('ReadBack').focus()")
        order = []
        for _ in range(25):
            active = self.driver.switch_to.active_element
            order.append(active.get_attribute("id") or active.get_attribute("name") or active.tag_name)
            self.assertNotEqual(
                self.driver.execute_script(
                    "return getComputedStyle(document.activeElement).outlineStyle"), "none",
                order[-1])
            active.send_keys(Keys.TAB)
        self.assertEqual(order, ["ReadBack", "Big", "Announce", "CopyLink", "Qr", "SaveImage",
                                 "Reset", "Version",
                                 "Password", "PassCopy", "summary", "Course", "Tee", "Season", "Weather",
                                 "Cup", "WindSpeed", "WindFix"] + CHECKS)

    def test_every_control_has_a_label(self):
        unlabelled = self.driver.execute_script("""
            return [...document.querySelectorAll('select, input')]
                .filter((c) => c.labels.length === 0 || !c.labels[0].textContent.trim())
                .map((c) => c.id || c.name);
        """)
        self.assertEqual(unlabelled, [])


class OnAPhone(PageTest):
    width, height = 360, 740
    mobile = True

    def test_fits_without_sideways_scrolling_and_is_easy_to_tap(self):
        overflow = self.driver.execute_script("""
            const width = document.documentElement.clientWidth;
            const wide = [...document.querySelectorAll('body *')]
                .filter((e) => e.getBoundingClientRect().right > width + 0.5)
                .filter((e) => !e.closest('dialog, .unseen, script'))
                .map((e) => e.id || e.tagName);
            return [width, document.documentElement.scrollWidth, wide];
        """)
        self.assertEqual(overflow[0], 360)
        self.assertLessEqual(overflow[1], 360)
        self.assertEqual(overflow[2], [])
        small = self.driver.execute_script("""
            return [...document.querySelectorAll('button, select:enabled, label.choice, summary')]
                .filter((e) => !e.closest('dialog') && e.checkVisibility())
                .filter((e) => e.getBoundingClientRect().height < 44)
                .map((e) => e.id || e.textContent);
        """)
        self.assertEqual(small, [])
        self.choose("Season", 3)
        self.assertEqual(self.password(), cli_password(DEFAULTS | {"Season": 3}))

    def test_layout_is_compact(self):
        layout = self.driver.execute_script("""
            const box = (e) => e.getBoundingClientRect();
            const title = document.createRange();
            title.selectNodeContents(document.querySelector('.caption'));
            const commands = [...document.querySelectorAll('.menubar button')]
                .filter((b) => b.checkVisibility()).map((b) => box(b).top);
            const fixed = ['Chara', 'Club', 'Ball', 'TourNo', 'TourName'].map((id) => document.getElementById(id));
            return {
                titleLines: new Set([...title.getClientRects()].map((r) => Math.round(r.bottom))).size,
                titleCut: document.querySelector('.caption').scrollWidth > document.querySelector('.caption').clientWidth,
                commandRows: new Set(commands).size,
                commands: commands.length,
                passwordTop: box(document.getElementById('Password')).top + scrollY,
                fixedHeight: box(document.querySelector('.fixed-rules')).height,
                fixedDisabled: fixed.every((c) => c.disabled),
                pageHeight: document.documentElement.scrollHeight,
                teeTop: box(document.querySelector('.tee')).top,
                windSpeedTop: box(document.querySelector('.windspeed')).top,
            };
        """)
        self.assertLessEqual(layout["titleLines"], 2)
        self.assertFalse(layout["titleCut"])
        self.assertEqual(layout["commandRows"], 1)
        self.assertGreaterEqual(layout["commands"], 3)
        self.assertLessEqual(layout["passwordTop"], 110)
        self.assertLessEqual(layout["fixedHeight"], 48)
        self.assertTrue(layout["fixedDisabled"])
        self.assertLessEqual(layout["pageHeight"], 1300)
        self.assertLess(layout["teeTop"], layout["windSpeedTop"])

    def test_the_less_used_commands_are_in_the_menu(self):
        for command in ["Reset", "Qr", "SaveImage", "Announce", "CopyLink", "Version"]:
            self.assertFalse(self.element(command).is_displayed(), command)
        self.choose("Tree", 1)
        self.element("More").click()
        wait(self.driver, lambda: self.element("Reset").is_displayed(), 5)
        self.assertEqual(self.element("More").get_attribute("aria-expanded"), "true")
        self.element("Reset").click()
        wait(self.driver, lambda: not self.element("Reset").is_displayed(), 5)
        self.assertEqual(self.state()["rules"], DEFAULTS)

    def test_the_fixed_controls_open_from_their_summary(self):
        shown = lambda: self.driver.execute_script(  # noqa: E731
            "return document.getElementById('Chara').checkVisibility()")
        self.assertFalse(shown())
        self.driver.find_element(By.CSS_SELECTOR, ".fixed-rules > summary").click()
        wait(self.driver, shown, 5)
        self.assertFalse(self.element("Chara").is_enabled())


KANA_OF_ROMAJI = {romaji: kana for kana, romaji in ROMAJI.items() if kana != "　"}


def romaji_kana(groups):
    """A link's romaji groups ("sushiau-hiukini-…") as kana; its "?", an
    unknown check character, as "□"."""
    kana = ""
    for group in groups.split("-"):
        at = 0
        while at < len(group):
            if group[at] == "?":
                kana, at = kana + "□", at + 1
                continue
            length = next((n for n in (3, 2, 1) if group[at:at + n] in KANA_OF_ROMAJI), None)
            if length is None:
                raise AssertionError(f"not a link's romaji: {groups}")
            kana, at = kana + KANA_OF_ROMAJI[group[at:at + length]], at + length
    return kana


def fragment_kana(fragment):
    """The kana and the season parameter of a '#p=…' fragment."""
    parameters = urllib.parse.parse_qs(fragment.lstrip("#"))
    return romaji_kana(parameters["p"][0]), parameters.get("s", [None])[0]


class Sharing(PageTest):
    def test_the_address_follows_the_controls_without_new_history(self):
        length = self.driver.execute_script("return history.length")
        kana, season = fragment_kana(self.address())
        self.assertEqual(kana, DEFAULT_PASSWORD.replace("　", ""))
        self.assertIsNone(season)
        self.choose("Season", 2)
        self.choose("Rough", 1)
        kana, season = fragment_kana(self.address())
        self.assertEqual(kana, self.password().replace("　", ""))
        self.assertEqual(season, "autumn")
        # Course 9 under 100％晴 tells autumn from spring by itself.
        self.choose("Course", 8)
        self.choose("Weather", 1)
        self.assertEqual(fragment_kana(self.address()), (self.password().replace("　", ""), None))
        self.assertEqual(self.driver.execute_script("return history.length"), length)

    def test_a_fresh_page_at_the_copied_address_shows_the_same_tournament(self):
        cases = [
            {"Course": 11, "Tee": 1, "Weather": 2, "WindSpeed": 1},
            {"Course": 4, "Season": 2, "Cup": 5, "Rough": 1, "Tree": 1},
            {"Course": 3, "Season": 3, "Weather": 1, "Cup": 5, "Mirror": 1, "kept": "ま"},
        ]
        for case in cases:
            with self.subTest(case=case):
                self.open()
                rules = DEFAULTS | {k: v for k, v in case.items() if k != "kept"}
                for name, value in rules.items():
                    self.choose(name, value)
                if "kept" in case:
                    self.type_password(case["kept"] + self.password()[1:])
                    self.element("Password").send_keys(Keys.ENTER)
                shown = self.password()
                self.element("CopyLink").click()
                self.copy_status("リンクをコピーしました")
                link = self.clipboard()
                self.assertEqual(link, self.driver.current_url)
                self.open(page=link)
                self.no_message()
                state = self.state()
                self.assertEqual(state["rules"], rules)
                self.assertEqual(state["password"], shown)

    def test_hand_written_and_broken_links(self):
        autumn = cli_password(DEFAULTS | {"Season": 2})
        cases = [
            # fragment, rules shown, password shown, box (kind, title part, text part) or None
            ("#p=" + cli_password(DEFAULTS | {"Course": 11}).replace("　", ""),
             DEFAULTS | {"Course": 11}, cli_password(DEFAULTS | {"Course": 11}), None),
            ("#p=mashiahi-hiukina-usashifu-suratsuka",
             DEFAULTS | {"Course": 11, "Tee": 1, "Weather": 2, "WindSpeed": 1},
             "ましあひ　ひうきな　うさしふ　すらつか", None),
            ("#p=" + urllib.parse.quote(autumn), DEFAULTS | {"Season": 0}, autumn,
             ("information", "パスワードの読み込み", "秋の大会かもしれません")),
            ("#p=" + urllib.parse.quote(autumn) + "&s=autumn", DEFAULTS | {"Season": 2}, autumn, None),
            ("#p=はしあう　ひうきに　うさより　すいつか", DEFAULTS, DEFAULT_PASSWORD,
             ("warning", "パスワードの読み込み", "正しいチェック文字は「す」")),
            ("#p=%E3%81", DEFAULTS, DEFAULT_PASSWORD, ("warning", "大会のリンク", "壊れて")),
            ("#p=<img src=x onerror=alert(1)>", DEFAULTS, DEFAULT_PASSWORD,
             ("warning", "大会のリンク", "HTML")),
            ("#p=" + "す" * 3000, DEFAULTS, DEFAULT_PASSWORD, ("warning", "大会のリンク", "長すぎます")),
            ("#p=すしあう", DEFAULTS, DEFAULT_PASSWORD, ("warning", "大会のリンク", "5文字目から先")),
            ("#tournament", DEFAULTS, DEFAULT_PASSWORD,
             ("warning", "大会のリンク", "パスワードがありません")),
        ]
        for fragment, rules, shown, box in cases:
            with self.subTest(fragment=fragment[:40]):
                self.open(fragment)
                if box is None:
                    self.no_message()
                else:
                    kind, title, text = self.message()
                    self.assertEqual(kind, box[0])
                    self.assertIn(box[1], title)
                    self.assertIn(box[2], text)
                    self.element("MessageOk").click()
                state = self.state()
                self.assertEqual(state["rules"], rules)
                self.assertEqual(state["password"], shown)
                self.assertEqual(fragment_kana(self.address())[0], shown.replace("　", ""))
                # Nothing from the address became part of the page.
                self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "img"), [])

    def test_the_announcement_is_that_of_pinword_cli(self):
        for case in [{}, {"Course": 4, "Season": 2, "Cup": 5, "Rough": 1},
                     {"Course": 8, "Season": 3, "Weather": 2, "Mirror": 1, "Tree": 1}]:
            with self.subTest(case=case):
                self.element("Reset").click()
                rules = DEFAULTS | case
                for name, value in case.items():
                    self.choose(name, value)
                self.element("Announce").click()
                self.copy_status("告知文をコピーしました")
                expected = cli("announce", *cli_arguments(rules)).stdout.rstrip("\n")
                self.assertEqual(self.clipboard(), expected)

    def test_a_pasted_announcement_opens_its_tournament(self):
        rules = DEFAULTS | {"Course": 4, "Season": 2, "Cup": 5, "Rough": 1}
        self.paste_into_password(cli("announce", *cli_arguments(rules)).stdout)
        self.element("Password").send_keys(Keys.ENTER)
        self.no_message()
        self.assertEqual(self.state()["rules"], rules)
        self.assertEqual(self.password(), cli_password(rules))

    def test_a_link_in_the_box_opens_its_tournament(self):
        # Autumn, which only the link's "&s=autumn" tells from spring: the
        # password alone reads as spring, with a note.
        rules = DEFAULTS | {"Course": 4, "Season": 2, "Cup": 5, "Rough": 1}
        for name, value in rules.items():
            self.choose(name, value)
        own = self.driver.current_url
        host = "https://example.org/pw/"
        link = cli("link", "--url", host, *cli_arguments(rules)).stdout.rstrip("\n")
        shown = cli_password(rules)
        cases = [
            # what is pasted into the box
            ("this page's own link", own),
            ("the link's fragment alone", link[link.index("#"):]),
            ("a link from another host", link),
            ("an old percent-encoded link", host + "#p=" + urllib.parse.quote(shown) + "&s=autumn"),
            ("an announcement with its link line",
             cli("announce", "--url", host, *cli_arguments(rules)).stdout),
        ]
        for case, text in cases:
            with self.subTest(case=case):
                self.element("Reset").click()
                self.paste_into_password(text)
                self.element("Password").send_keys(Keys.ENTER)
                self.no_message()
                self.assertEqual(self.state()["rules"], rules)
                self.assertEqual(self.password(), shown)

    def test_a_broken_link_after_a_kept_check_character_shows_the_defaults(self):
        from_the_game = "ましあつ　ひしけく　うさより　すはつか"
        defaults = cli_password(DEFAULTS)
        for way in ["address", "box"]:
            with self.subTest(way=way):
                self.open()
                self.type_password(from_the_game)
                self.element("Password").send_keys(Keys.ENTER)
                self.answer_message()
                self.assertEqual(self.password(), from_the_game)
                if way == "address":
                    self.driver.execute_script("location.hash = arguments[0]", "#p=xyz")
                else:
                    self.paste_into_password("https://example.org/pw/#p=xyz")
                    self.element("Password").send_keys(Keys.ENTER)
                kind, title, _ = self.message()
                self.assertEqual((kind, title), ("warning", "大会のリンク"))
                self.element("MessageOk").click()
                state = self.state()
                self.assertEqual(state["rules"], DEFAULTS)
                self.assertEqual(state["password"], defaults)
                self.assertEqual(fragment_kana(self.address()), (defaults.replace("　", ""), None))

    def test_posted_forms_read_as_the_password(self):
        rules = DEFAULTS | {"Course": 11, "Tee": 1, "Weather": 2, "WindSpeed": 1}
        for form in posted_forms(cli_password(rules)):
            with self.subTest(form=form):
                self.element("Reset").click()
                self.paste_into_password(form)
                self.element("Password").send_keys(Keys.ENTER)
                self.no_message()
                self.assertEqual(self.state()["rules"], rules)
                self.assertEqual(self.password(), cli_password(rules))

    def test_the_large_view_steps_and_closes(self):
        self.choose("Mirror", 1)
        shown = self.password().replace("　", "")
        self.element("Big").click()
        view = self.element("BigView")
        wait(self.driver, lambda: view.get_attribute("open") is not None, 5)
        kana = view.find_elements(By.CSS_SELECTOR, ".kana")
        self.assertEqual([k.text.split("\n") for k in kana],
                         [[str(i + 1), c] for i, c in enumerate(shown)])
        current = lambda: [k.get_attribute("aria-current") for k in kana].index("true")  # noqa: E731
        self.assertEqual(current(), 0)
        heights = [k.find_element(By.XPATH, "..").size["height"] for k in kana[:1]]
        self.assertGreaterEqual(heights[0], 48)
        view.send_keys(Keys.ARROW_RIGHT)
        wait(self.driver, lambda: current() == 1, 5)
        kana[5].click()
        wait(self.driver, lambda: current() == 2, 5)
        view.send_keys(Keys.ARROW_LEFT)
        wait(self.driver, lambda: current() == 1, 5)
        view.send_keys(Keys.ESCAPE)
        wait(self.driver, lambda: view.get_attribute("open") is None, 5)
        self.element("Big").click()
        wait(self.driver, lambda: view.get_attribute("open") is not None, 5)
        self.element("BigClose").click()
        wait(self.driver, lambda: view.get_attribute("open") is None, 5)


    def test_the_large_view_reads_the_box_first(self):
        rules = DEFAULTS | {"Course": 11, "Tee": 1, "Weather": 2, "WindSpeed": 1}
        self.paste_into_password("mashiahi hiukina usashifu suratsuka")
        self.element("Big").click()
        self.assertEqual(self.big_view_kana(), cli_password(rules).replace("　", ""))
        self.assertEqual(self.state()["rules"], rules)
        self.no_message()

        # The read-back's own messages and kept check character come along.
        spring = "ましあつ　ひしけく　うさより　すはつか"
        self.type_password(spring.translate(KATAKANA))
        self.element("Big").click()
        kind, text = self.answer_message()
        self.assertEqual(kind, "information")
        self.assertEqual(self.big_view_kana(), spring.replace("　", ""))

        # A box that cannot be read opens no view and points at its fault.
        before = self.state()["rules"]
        self.type_password("sushiau hiukini usayori suitsuxa")
        self.element("Big").click()
        kind, text = self.answer_message()
        self.assertIn("16文字目の「xa」", text)
        self.assertIsNone(self.element("BigView").get_attribute("open"))
        self.assertEqual(self.state()["rules"], before)
        wait(self.driver, lambda: self.driver.execute_script(
            "const box = document.getElementById('Password');"
            "return box.value.slice(box.selectionStart, box.selectionEnd)") == "xa", 5)

    def test_a_kept_check_character_stays_while_the_season_changes(self):
        from_the_game = "ましあつ　ひしけく　うさより　すはつか"
        self.type_password(from_the_game)
        self.element("Password").send_keys(Keys.ENTER)
        self.answer_message()
        self.assertEqual(self.state()["rules"]["Season"], 0)
        self.choose("Season", 2)
        self.assertEqual(self.password(), from_the_game)
        self.assertEqual(fragment_kana(self.address()), (from_the_game.replace("　", ""), "autumn"))
        self.element("Announce").click()
        self.copy_status("告知文をコピーしました")
        self.assertIn("\n" + from_the_game + "\n", self.clipboard())
        self.choose("Mirror", 1)
        self.assertEqual(self.password()[0], "□")

    def test_a_new_address_closes_the_message_about_the_last(self):
        self.open("#p=%zz")
        self.message()
        autumn = DEFAULTS | {"Course": 4, "Season": 2, "Cup": 5, "Rough": 1}
        fragment = "#p=" + urllib.parse.quote(cli_password(autumn)) + "&s=AUTUMN"
        self.driver.execute_script("location.hash = arguments[0]", fragment)
        wait(self.driver, lambda: self.state()["rules"] == autumn, 5, "the new link was not read")
        self.no_message()

        # A read-back fault open as the address changes: its selection is dropped.
        self.type_password("すしあう　ひXきに　うさより　すいつか")
        self.element("Password").send_keys(Keys.ENTER)
        self.message()
        self.driver.execute_script("location.hash = arguments[0]", "#p=sushiau-hiukini-usayori-suitsuka")
        wait(self.driver, lambda: self.state()["rules"] == DEFAULTS, 5, "the new link was not read")
        self.no_message()
        self.assertEqual(self.password(), DEFAULT_PASSWORD)
        self.assertEqual(self.driver.execute_script(
            "const box = document.getElementById('Password');"
            "return box.selectionEnd - box.selectionStart"), 0)


class LockedDown(PageTest):
    expected_errors = ("Content Security Policy", "Content-Security-Policy")

    def test_injected_scripts_do_not_run_and_the_page_still_works(self):
        self.driver.execute_script("""
            window.injected = [];
            const script = document.createElement('script');
            script.textContent = 'window.injected.push("script")';
            document.body.append(script);
            const image = document.createElement('img');
            image.setAttribute('onerror', 'window.injected.push("onerror")');
            image.src = 'data:,not-an-image';
            document.body.append(image);
            const outside = document.createElement('img');
            outside.src = 'https://example.org/pixel.png';
            document.body.append(outside);
        """)
        wait(self.driver, lambda: self.driver.execute_script(
            "return document.querySelectorAll('img')[0].complete"), 5)
        self.assertEqual(self.driver.execute_script("return window.injected"), [])
        self.choose("Course", 11)
        self.assertEqual(self.password(), cli_password(DEFAULTS | {"Course": 11}))
        csp = self.driver.find_element(
            By.CSS_SELECTOR, 'meta[http-equiv="Content-Security-Policy"]').get_attribute("content")
        self.assertIn("default-src 'none'", csp)
        self.assertNotIn("unsafe-inline", csp)
        self.assertNotIn("'unsafe-eval'", csp)

    def assert_cannot_run(self, names):
        notice = self.driver.execute_script("""
            const shown = [...document.querySelectorAll('.notice')].filter((n) => n.checkVisibility());
            return shown.map((n) => n.textContent).join(' ');
        """)
        self.assertIn(names, notice)
        self.assertEqual(self.password(), "")
        enabled = self.driver.execute_script("""
            return [...document.querySelectorAll('button, input, select')]
                .filter((c) => !c.closest('dialog') && !c.disabled).map((c) => c.id || c.name);
        """)
        self.assertEqual(enabled, [])

    def test_the_page_stays_small_enough_to_pass_around(self):
        size = pathlib.Path(os.environ["PINWORD_PAGE"]).stat().st_size
        self.assertLessEqual(size, 100 * 1024)

    def test_without_scripts_the_page_says_so(self):
        self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.driver.get("about:blank")
            self.driver.get(PAGE)
            self.assert_cannot_run("JavaScript")
            self.element("Course").click()
        finally:
            self.driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})

    def without_the_engine(self, script, names):
        added = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        try:
            self.driver.get("about:blank")
            self.driver.get(PAGE)
            wait(self.driver, lambda: self.driver.execute_script(
                "return document.documentElement.dataset.engine") == "missing")
            self.assert_cannot_run(names)
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": added["identifier"]})

    def test_without_webassembly_the_page_says_so(self):
        self.without_the_engine("delete globalThis.WebAssembly;", "WebAssembly")

    def test_an_engine_that_fails_to_load_is_reported(self):
        self.without_the_engine(
            "WebAssembly.Module = function () { throw new WebAssembly.CompileError('broken'); };",
            "WebAssembly")

    def test_a_huge_paste_answers_the_first_time_and_gives_memory_back(self):
        memory = lambda: self.driver.execute_script(  # noqa: E731
            "return Number(document.documentElement.dataset.engineMemory)")
        at_start = memory()
        # A text just past the size after which the engine starts afresh,
        # whose call grows the memory, then ten million characters into the
        # fresh engine.
        for size in (1_100_000, 10_000_000):
            with self.subTest(size=size):
                self.driver.execute_script("""
                    const box = document.getElementById('Password');
                    box.focus();
                    box.select();
                    const data = new DataTransfer();
                    data.setData('text/plain', 'す'.repeat(arguments[0]));
                    box.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
                    if (box.value.length !== arguments[0]) box.value = 'す'.repeat(arguments[0]);
                """, size)
                self.element("Password").send_keys(Keys.ENTER)
                kind, text = self.answer_message()
                self.assertEqual(kind, "warning")
                self.assertIn("16文字目のあとに余分な文字", text)
                wait(self.driver, lambda: memory() <= at_start, 10, "the engine kept its grown memory")
                self.assertEqual(self.driver.execute_script(
                    "const f = document.getElementById('Password'); return [f.selectionStart, f.selectionEnd]"),
                    [16, size])
                self.type_password("")


# Colours as the page computes them, and the contrast between two.
CONTRAST = """
const rgb = (c) => c.match(/[\\d.]+/g).map(Number);
const luminance = ([r, g, b]) => [r, g, b].map((v) => { v /= 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; })
    .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
const contrast = (a, b) => { const [x, y] = [luminance(rgb(a)), luminance(rgb(b))].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05); };
const field = getComputedStyle(document.getElementById('Password'));
return contrast(field.color, field.backgroundColor);
"""


class Accessibility(PageTest):
    AXE = pathlib.Path(__file__).parent / "axe" / "node_modules" / "axe-core" / "axe.min.js"

    def axe(self):
        result = self.driver.execute_script(self.AXE.read_text(encoding="utf-8") + """
            return axe.run(document, {runOnly: {type: 'tag', values:
                ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa']}, resultTypes: ['violations']})
              .then((r) => r.violations.map((v) => [v.id, v.nodes.map((n) => n.target.join(' '))]));
        """)
        return result

    def show(self, box):
        if box == "version":
            if not self.element("Version").is_displayed():
                self.element("More").click()
            self.element("Version").click()
        elif box == "warning":
            self.type_password("すしあう　ひXきに")
            self.element("Password").send_keys(Keys.ENTER)
        elif box == "information":
            self.type_password(cli_password(DEFAULTS | {"Season": 2}))
            self.element("Password").send_keys(Keys.ENTER)
        elif box == "large view":
            self.element("Big").click()
        elif box == "qr":
            if not self.element("Qr").is_displayed():
                self.element("More").click()
            self.element("Qr").click()
        if box:
            wait(self.driver, lambda: self.driver.execute_script(
                "return document.querySelector('dialog[open]') !== null"), 5)

    def test_axe_finds_no_violations(self):
        for scheme in ("light", "dark"):
            for width, mobile in ((1280, False), (360, True)):
                for box in (None, "version", "warning", "information", "large view", "qr"):
                    with self.subTest(scheme=scheme, width=width, box=box):
                        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
                            {"name": "prefers-color-scheme", "value": scheme}]})
                        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                            "width": width, "height": 800, "deviceScaleFactor": 1, "mobile": mobile})
                        self.open()
                        self.show(box)
                        self.assertEqual(self.axe(), [])
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_the_password_keeps_seven_to_one_in_light_and_dark(self):
        for scheme in ("light", "dark"):
            with self.subTest(scheme=scheme):
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
                    {"name": "prefers-color-scheme", "value": scheme}]})
                self.assertGreaterEqual(self.driver.execute_script(CONTRAST), 7)
                background = self.driver.execute_script(
                    "return getComputedStyle(document.body).backgroundColor")
                self.assertEqual(background == "rgb(15, 18, 21)", scheme == "dark")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def test_every_target_is_at_least_24px_at_desktop_width(self):
        small = self.driver.execute_script("""
            return [...document.querySelectorAll('button, select, input:not([type=radio]):not([type=checkbox]), label.choice')]
                .filter((e) => !e.closest('dialog') && e.checkVisibility())
                .filter((e) => { const r = e.getBoundingClientRect(); return r.width < 24 || r.height < 24; })
                .map((e) => e.id || e.textContent);
        """)
        self.assertEqual(small, [])

    def test_one_font_for_every_text(self):
        families = self.driver.execute_script("""
            return [...new Set([...document.querySelectorAll('h1, button, label, legend, select, input, p, summary')]
                .map((e) => getComputedStyle(e).fontFamily))];
        """)
        self.assertEqual(len(families), 1, families)

    def test_the_frames_sit_on_a_grid(self):
        edges = self.driver.execute_script("""
            const box = (c) => document.querySelector('.' + c).getBoundingClientRect();
            const lefts = (cs) => cs.map((c) => Math.round(box(c).left));
            const rights = (cs) => cs.map((c) => Math.round(box(c).right));
            return [lefts(['fixed-rules', 'course', 'season', 'cup', 'novelty']),
                    lefts(['tee', 'weather', 'windspeed']),
                    rights(['fixed-rules', 'tee', 'weather', 'windfix', 'novelty']),
                    rights(['course', 'season', 'cup'])];
        """)
        for column in edges:
            self.assertEqual(len(set(column)), 1, edges)


# The rule frames' captions, as the announcement's rule lines begin.
RULE_CAPTIONS = ("コース", "ティ", "季節", "天候", "カップ位置", "風速", "風固定", "色物ルール")


class Printing(PageTest):
    def printed(self):
        """The print sheet as a printer gets it."""
        self.driver.execute_script("window.dispatchEvent(new Event('beforeprint'))")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        try:
            return self.driver.execute_script("""
                const seen = (e) => e.checkVisibility();
                const password = document.getElementById('PrintPassword');
                return {
                    password: password.textContent, size: parseFloat(getComputedStyle(password).fontSize),
                    rules: document.getElementById('PrintRules').textContent,
                    buttons: [...document.querySelectorAll('button, nav')].filter(seen).length,
                    shown: seen(password),
                };
            """)
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})

    def test_print_shows_the_password_large_with_the_rules(self):
        self.choose("Course", 11)
        self.choose("Mirror", 1)
        shown = self.password()
        printed = self.printed()
        self.assertTrue(printed["shown"])
        self.assertEqual(printed["password"], shown)
        self.assertGreaterEqual(printed["size"], 20 * 96 / 72)
        self.assertIn("コース: 12)川奈ホテルＧ.Ｃ.", printed["rules"])
        self.assertIn("色物ルール: ミラーコース", printed["rules"])
        self.assertEqual(printed["buttons"], 0)

    def test_the_sheet_holds_the_password_and_every_rule_line_only(self):
        cases = [
            {"Course": 11, "Mirror": 1},
            # Autumn, whose line carries a note.
            {"Course": 4, "Season": 2, "Cup": 5, "Rough": 1},
            {"Course": 8, "Season": 3, "Weather": 2, "WindSpeed": 1, "WindFix": 15, "Tree": 1,
             "Banker": 1},
            {"kept": "ましあつ　ひしけく　うさより　すはつか"},
        ]
        # Served, so that the announcement ends with a link line.
        with browser.serve(os.environ["PINWORD_SITE"]) as url:
            for case in cases:
                with self.subTest(case=case):
                    self.open(page=url)
                    if "kept" in case:
                        self.type_password(case["kept"])
                        self.element("Password").send_keys(Keys.ENTER)
                        self.answer_message()
                    for name, value in case.items():
                        if name != "kept":
                            self.choose(name, value)
                    rules = self.state()["rules"]
                    announcement = cli("announce", "--url", url, *cli_arguments(rules)).stdout
                    self.assertIn("で作成", announcement)
                    expected = [line for line in announcement.split("\n")
                                if line.split(": ")[0] in RULE_CAPTIONS]
                    self.assertEqual(len(expected), len(RULE_CAPTIONS))
                    printed = self.printed()
                    self.assertEqual(printed["password"], case.get("kept", cli_password(rules)))
                    self.assertEqual(printed["rules"].split("\n"), expected)


class Hosted(PageTest):
    """site/ served from 127.0.0.1, as any static host serves it."""

    def setUp(self):
        pass

    def test_a_later_visit_works_without_the_network(self):
        with browser.serve(os.environ["PINWORD_SITE"]) as url:
            self.open(page=url)
            self.assertIsNotNone(self.driver.execute_script(
                "return document.querySelector('link[rel=manifest]')"))
            self.driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                navigator.serviceWorker.ready.then(() => {
                    if (navigator.serviceWorker.controller) done();
                    else navigator.serviceWorker.addEventListener('controllerchange', () => done());
                });
            """)
        self.driver.refresh()
        self.wait_until_ready()
        self.assertEqual(self.password(), DEFAULT_PASSWORD)

    def visit(self, url):
        self.driver.get("about:blank")
        self.driver.get(url)

    def wait_for_worker(self):
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then(() => {
                if (navigator.serviceWorker.controller) done();
                else navigator.serviceWorker.addEventListener('controllerchange', () => done());
            });
        """)

    def site_copy(self, days_old):
        """A copy of site/ whose files are days_old days old, as a host keeps them."""
        copy = pathlib.Path(tempfile.mkdtemp(prefix="pinword-site-"))
        self.addCleanup(shutil.rmtree, copy, ignore_errors=True)
        shutil.copytree(os.environ["PINWORD_SITE"], copy, dirs_exist_ok=True)
        then = time.time() - days_old * 86400
        for file in copy.iterdir():
            os.utime(file, (then, then))
        return copy

    def test_a_new_version_shows_by_the_second_visit(self):
        # Last-Modified and no Cache-Control, as most hosts serve files.
        site = self.site_copy(100)
        with browser.serve(site) as url:
            self.visit(url)
            self.wait_until_ready()
            self.wait_for_worker()
            # Published: a new page, and a worker with a new cache name.
            index = (site / "index.html").read_text(encoding="utf-8")
            (site / "index.html").write_text(
                index.replace("<body>", '<body data-version="2">', 1), encoding="utf-8")
            worker = (site / "sw.js").read_text(encoding="utf-8")
            (site / "sw.js").write_text(
                re.sub(r"'pinword-[^']*'", "'pinword-second'", worker, count=1), encoding="utf-8")
            new_version = lambda: self.driver.execute_script(  # noqa: E731
                "return document.body.dataset.version") == "2"
            self.visit(url)
            self.wait_until_ready()
            if not new_version():
                # The one old visit: the new worker takes over in the background.
                self.driver.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    const check = () => caches.keys().then((names) => {
                        if (names.length === 1 && names[0] === 'pinword-second') done();
                        else setTimeout(check, 50);
                    });
                    check();
                """)
                self.visit(url)
                self.wait_until_ready()
                self.assertTrue(new_version(), "the second visit still shows the old page")

    def test_a_new_version_under_one_address_shows_under_the_other(self):
        site = self.site_copy(100)
        with browser.serve(site) as url:
            for address in [url, url + "index.html"]:
                self.visit(address)
                self.wait_until_ready()
                self.wait_for_worker()
            # Published, while the old worker still serves (the new one has
            # not installed yet; here it never comes).
            index = (site / "index.html").read_text(encoding="utf-8")
            (site / "index.html").write_text(
                index.replace("<body>", '<body data-version="2">', 1), encoding="utf-8")
            new_version = lambda: self.driver.execute_script(  # noqa: E731
                "return document.body.dataset.version") == "2"
            for _ in range(5):
                self.visit(url)
                self.wait_until_ready()
                if new_version():
                    break
            self.assertTrue(new_version(), "./ never shows the new page")
            for address in [url + "index.html", url, url + "index.html"]:
                self.visit(address)
                self.wait_until_ready()
                self.assertTrue(new_version(), f"{address} shows the old page again")

    def test_the_worker_leaves_the_other_pages_of_its_folder_alone(self):
        # The host's own 404s, for the missing page and other.html's icon.
        self.expected_errors = ("status of 404",)
        site = self.site_copy(0)
        (site / "other.html").write_text(
            "<!DOCTYPE html><title>other</title><p id='other'>another page</p>", encoding="utf-8")
        with browser.serve(site) as url:
            self.visit(url)
            self.wait_until_ready()
            self.wait_for_worker()
            self.visit(url + "other.html")
            wait(self.driver, lambda: self.driver.title == "other", 5, "other.html is not itself")
            self.assertEqual(self.driver.execute_script("return location.hash"), "")
            self.visit(url + "missing.html")
            wait(self.driver, lambda: "404" in self.driver.find_element(By.TAG_NAME, "body").text,
                 5, "a missing page is no 404")
            self.visit(url + "robots.txt")
            wait(self.driver, lambda: "User-agent" in self.driver.find_element(
                By.TAG_NAME, "body").text, 5, "robots.txt is not itself")
            # The page itself still comes from the worker, with a query too.
            self.visit(url + "index.html?from=home")
            self.wait_until_ready()
            self.assertTrue(self.driver.execute_script(
                "return Boolean(navigator.serviceWorker.controller)"))

    def test_without_a_share_sheet_there_is_no_share_command(self):
        self.open()
        self.assertFalse(self.element("Share").is_displayed())

    def test_from_a_file_it_neither_links_a_manifest_nor_registers_a_worker(self):
        self.open()
        self.assertIsNone(self.driver.execute_script(
            "return document.querySelector('link[rel=manifest]')"))
        self.assertFalse(self.driver.execute_script(
            "return Boolean(navigator.serviceWorker && navigator.serviceWorker.controller)"))


class RandomWalk(PageTest):
    """Mouse and keys go straight to Chromium's input (DevTools), at the
    controls' places on screen: the same trusted events a user's make, ten
    times faster than WebDriver's element commands."""

    # A few hundred actions reach the page's own state (typed text, a kept check
    # character across a fresh page) in every order that matters; the engine is
    # checked whole in native code.
    ACTIONS = 2000 if os.environ.get("PINWORD_LONG_WALKS", "0") != "0" else 300

    def setUp(self):
        super().setUp()
        self.places = self.driver.execute_script("""
            const place = (e) => { const r = e.getBoundingClientRect();
                                   return [r.x + r.width / 2, r.y + r.height / 2]; };
            const places = {};
            for (const e of document.querySelectorAll('[id]')) places[e.id] = place(e);
            for (const e of document.querySelectorAll('input[type=radio]'))
                places[`${e.name}(${e.value})`] = place(e);
            return places;
        """)

    def click_at(self, name):
        x, y = self.places[name]
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def press(self, key, code, key_code, text=None, modifiers=0, commands=()):
        down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                "modifiers": modifiers, "commands": list(commands)}
        if text:
            down |= {"text": text, "unmodifiedText": text}
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", down)
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": key_code,
            "modifiers": modifiers})

    def type_over_password(self, text):
        self.click_at("Password")
        self.press("a", "KeyA", 65, modifiers=2, commands=["selectAll"])
        self.driver.execute_cdp_cmd("Input.insertText", {"text": text})

    def test_random_walk_keeps_the_password_true(self):
        seed = int(os.environ.get("PINWORD_WEB_SEED", "20261213"))
        rng = random.Random(seed)
        typed = None  # text the page must show instead of the rules' password
        before = self.state()
        for step in range(1, self.ACTIONS + 1):
            what = self.act(rng)
            where = f"seed {seed}, action {step} {what}"
            state = self.state()
            self.assertEqual(state["disabled"], before["disabled"], where)
            if what[0] == "read":
                typed = self.expect_read_back(what[1], before, state, where)
            elif what[0] == "type":
                typed = what[1]
            elif what[0] == "fresh page":
                self.assertEqual(state["rules"], before["rules"], where)
                # The address keeps a check character the box held, and only that.
                decoded = cli_decode(typed) if typed is not None else None
                kept = decoded is not None and decoded[0] == "unknown" and decoded[2] == state["rules"]
                typed = decoded[1] if kept else None
            elif state["rules"] != before["rules"]:
                typed = None
            expected = typed if typed is not None else cli_password(state["rules"])
            self.assertEqual(state["password"], expected, where)
            before = state

    def expect_read_back(self, text, before, state, where):
        decoded = cli_decode(text)
        if decoded is None:
            self.assertEqual(state["rules"], before["rules"], where + ": a faulty password moved a rule")
            return text
        check, normal, rules = decoded
        self.assertEqual(state["rules"], rules, where)
        return normal if check == "unknown" else None

    def received_password(self, rng):
        rules = {"Course": rng.randrange(12), "Tee": rng.randrange(2), "Season": rng.randrange(4),
                 "Weather": rng.randrange(3), "Cup": rng.randrange(16),
                 "WindSpeed": rng.randrange(2), "WindFix": rng.randrange(16)}
        rules |= {name: int(rng.randrange(4) == 0) for name in CHECKS}
        text = cli_password(rules)
        if rng.randrange(2):
            index = rng.choice([i for i in range(19) if text[i] != "　"])
            text = text[:index] + rng.choice("あいうえかきくけさしすせたちつてなにはひふへまみむやゆよらりをん□x") + text[index + 1:]
        return text

    def act(self, rng):
        kind = rng.randrange(11)
        if kind == 9:
            # The current address, opened in a fresh page, shows the same.
            self.open(page=self.driver.current_url)
            self.no_message()
            return ("fresh page",)
        if kind == 10:
            text = rng.choice(posted_forms(self.received_password(rng)))
            self.type_over_password(text)
            self.press("Enter", "Enter", 13, text="\r")
            while self.driver.execute_script("return document.getElementById('MessageBox').open"):
                self.press("Enter", "Enter", 13, text="\r")
            return ("read", text)
        if kind == 0:
            name = rng.choice(LISTS)
            index = rng.randrange(16 if name != "Course" else 12)
            self.driver.find_element(By.CSS_SELECTOR, f"#{name} > option:nth-child({index + 1})").click()
            return ("choose", name, index)
        if kind == 1:
            name = rng.choice(LISTS)
            self.driver.execute_script("arguments[0].focus()", self.element(name))
            if rng.randrange(2):
                self.press("ArrowDown", "ArrowDown", 40)
            else:
                self.press("ArrowUp", "ArrowUp", 38)
            return ("arrow", name)
        if kind == 2:
            name = rng.choice(list(GROUPS))
            value = rng.randrange(GROUPS[name])
            self.click_at(f"{name}({value})")
            return ("option", name, value)
        if kind == 3:
            name = rng.choice(CHECKS)
            self.click_at(name)
            return ("check", name)
        if kind == 4:
            self.click_at("Reset")
            return ("reset",)
        if kind == 5:
            text = f"p{rng.randrange(1000)}"
            self.type_over_password(text)
            return ("type", text)
        if kind == 6:
            text = self.received_password(rng)
            self.type_over_password(text)
            if rng.randrange(2):
                self.press("Enter", "Enter", 13, text="\r")
            else:
                self.click_at("ReadBack")
            # Answer each message box with Enter, as a user at the keyboard does.
            while self.driver.execute_script("return document.getElementById('MessageBox').open"):
                self.press("Enter", "Enter", 13, text="\r")
            return ("read", text)
        if kind == 7:
            self.click_at("PassCopy")
            return ("copy",)
        name = rng.choice(DISABLED)
        self.click_at(name)
        return ("try disabled", name)


# Everything a screen reader hears from the live region, in order.
LISTEN = """
window.heard = [];
new MutationObserver(() => {
  const text = document.getElementById('Spoken').textContent;
  if (text) window.heard.push(text);
}).observe(document.getElementById('Spoken'), {childList: true, characterData: true, subtree: true});
"""

# The WCAG 1.4.12 text spacing, as a user's style sheet applies it (the
# page's policy admits no inline style element, so through the CSSOM).
TEXT_SPACING = """
const sheet = new CSSStyleSheet();
sheet.replaceSync('* { letter-spacing: 0.12em !important; word-spacing: 0.16em !important;' +
  ' line-height: 1.5 !important; } p { margin-bottom: 2em !important; }');
document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
"""

# Where Tab goes, one step at a time: each focused control's box.
def visible_order_violations(boxes):
    """Consecutive focus stops that go up, or left on the same line."""
    wrong = []
    for (a_name, a), (b_name, b) in zip(boxes, boxes[1:]):
        same_line = b["top"] < a["bottom"] - 2 and a["top"] < b["bottom"] - 2
        if (same_line and b["left"] < a["left"]) or (not same_line and b["top"] < a["top"]):
            wrong.append((a_name, b_name))
    return wrong


class EveryoneAtTheTable(PageTest):
    width, height = 1280, 800

    def listen(self):
        """Records what the live region says from now on, once the page's own
        announcement of its first password is made (on a busy machine it
        may come late, and would be recorded as the next change's)."""
        wait(self.driver, lambda: self.element("Spoken").get_attribute("textContent")
             == self.password(), 10, "the first password is not said")
        self.driver.execute_script(LISTEN)

    def heard(self):
        return self.driver.execute_script("return window.heard")

    def set_width(self, width, height=800, mobile=None):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1,
            "mobile": width <= 600 if mobile is None else mobile})

    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        super().tearDown()

    def test_a_read_that_a_box_follows_still_says_its_course(self):
        self.listen()
        self.type_password("ましあつ　ひしけく　うさより　すはつか")
        self.element("Password").send_keys(Keys.ENTER)
        self.message()
        # The live region is inside the open box, where a screen reader hears it.
        self.assertTrue(self.driver.execute_script(
            "return document.getElementById('Spoken').closest('dialog')?.id === 'MessageBox'"))
        wait(self.driver, lambda: "パスワードを読み込みました。コース: 05)ユナイテッドフォレストＧ.Ｃ."
             in self.heard(), 5, "the course is not said")
        self.answer_message()
        self.assertTrue(self.driver.execute_script(
            "return document.getElementById('Spoken').nextElementSibling.id === 'Rules'"))

    def test_the_qr_view_opens_with_the_whole_code_in_view(self):
        # The longest announcement's code, where the window is smallest.
        for name, value in {"Course": 4, "Season": 0, "Weather": 2, "Cup": 13, "WindSpeed": 1,
                            "WindFix": 15, "Mirror": 1, "Tree": 1}.items():
            self.choose(name, value)
        expected = cli("announce", *cli_arguments(self.state()["rules"])).stdout.rstrip("\n")
        for width, height in [(320, 256), (568, 320), (360, 740), (1280, 800)]:
            with self.subTest(size=f"{width}x{height}"):
                self.set_width(width, height)
                self.driver.execute_script("document.getElementById('Qr').click()")
                view = self.element("QrView")
                wait(self.driver, lambda: view.get_attribute("open") is not None, 5)
                box = self.driver.execute_script("""
                    const svg = document.querySelector('#QrCode svg');
                    const r = svg.getBoundingClientRect();
                    return [r.top, r.bottom, r.left, r.right, innerHeight, innerWidth,
                            Number(svg.getAttribute('width')), svg.viewBox.baseVal.width];""")
                top, bottom, left, right, inner_height, inner_width, side, modules = box
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(bottom, inner_height)
                self.assertGreaterEqual(left, 0)
                self.assertLessEqual(right, inner_width)
                self.assertEqual(side % modules, 0, "not whole pixels a module")
                folder = pathlib.Path(tempfile.mkdtemp(prefix="pinword-qr-"))
                self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
                picture = folder / "qr.png"
                self.element("QrCode").screenshot(str(picture))
                self.assertEqual(scanned(picture), expected)
                view.send_keys(Keys.ESCAPE)
                wait(self.driver, lambda: view.get_attribute("open") is None, 5)

    def test_the_live_region_says_changes_reads_copies_and_steps(self):
        self.listen()
        self.radio("Tee", 0).click()
        self.radio("Tee", 0).send_keys(Keys.ARROW_RIGHT)
        wait(self.driver, lambda: self.heard() == [self.password()], 5, "the change is not said")
        # Quick changes: one announcement, once they stop.
        self.driver.execute_script("window.heard = []")
        for season in (0, 2, 3):
            self.radio("Season", season).click()
        wait(self.driver, lambda: self.heard() != [], 5, "the changes are not said")
        self.assertEqual(self.heard(), [cli_password(DEFAULTS | {"Tee": 1, "Season": 3})])
        # A read names the course.
        self.driver.execute_script("window.heard = []")
        self.type_password("mashiahi hiukina usashifu suratsuka")
        self.element("Password").send_keys(Keys.ENTER)
        wait(self.driver, lambda: self.heard() != [], 5, "the read is not said")
        course = Select(self.element("Course")).first_selected_option.text
        self.assertEqual(self.heard()[-1], "パスワードを読み込みました。コース: " + course)
        # Copies, as the status line shows them; twice is said twice.
        self.driver.execute_script("window.heard = []")
        self.element("PassCopy").click()
        wait(self.driver, lambda: self.heard() == ["コピーしました"], 5)
        self.element("PassCopy").click()
        wait(self.driver, lambda: self.heard() == ["コピーしました"] * 2, 5)
        # Each step of the large view.
        shown = self.password().replace("　", "")
        self.element("Big").click()
        view = self.element("BigView")
        wait(self.driver, lambda: view.get_attribute("open") is not None, 5)
        self.driver.execute_script("window.heard = []")
        view.send_keys(Keys.ARROW_RIGHT)
        wait(self.driver, lambda: self.heard() == ["2文字目　" + shown[1]], 5, "the step is not said")

    def test_the_large_view_steps_by_space_enter_and_arrow_and_closes_by_its_button(self):
        self.element("Big").click()
        view = self.element("BigView")
        wait(self.driver, lambda: view.get_attribute("open") is not None, 5)
        current = lambda: self.driver.execute_script(  # noqa: E731
            "return [...document.querySelectorAll('#BigKana .kana')]"
            ".findIndex((k) => k.getAttribute('aria-current') === 'true')")
        active = self.driver.switch_to.active_element
        for key, expected in ((Keys.SPACE, 1), (Keys.ENTER, 2), (Keys.ARROW_RIGHT, 3),
                              (Keys.ARROW_LEFT, 2)):
            active.send_keys(key)
            wait(self.driver, lambda: current() == expected, 5, f"{key!r} did not step")
            self.assertIsNotNone(view.get_attribute("open"))
        self.element("BigClose").click()
        wait(self.driver, lambda: view.get_attribute("open") is None, 5)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "Big")

    def test_forced_colours_keep_the_current_kana_marked(self):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
            {"name": "forced-colors", "value": "active"}]})
        self.element("Big").click()
        marks = self.driver.execute_script("""
            return [...document.querySelectorAll('#BigKana .kana')].map((k) => {
              const style = getComputedStyle(k);
              return [k.getAttribute('aria-current'), style.outlineStyle, parseFloat(style.outlineWidth)];
            });
        """)
        self.assertEqual(marks[0][1:], ["solid", 4])
        self.assertTrue(all(mark[1] == "none" for mark in marks[1:]), marks)

    def test_at_400_percent_zoom_the_current_kana_stays_in_view(self):
        self.set_width(320, 256)
        self.open()
        self.element("Big").click()
        in_view = lambda: self.driver.execute_script(  # noqa: E731
            """
            const kana = document.querySelector('#BigKana .kana[aria-current="true"]').getBoundingClientRect();
            return kana.top >= 0 && kana.bottom <= innerHeight && kana.left >= 0 && kana.right <= innerWidth;
        """)
        wait(self.driver, in_view, 5, "the first kana is out of view")
        active = self.driver.switch_to.active_element
        for _ in range(10):
            active.send_keys(Keys.ARROW_RIGHT)
            wait(self.driver, in_view, 5, "a step left the kana out of view")

    def tab_walk(self, start, steps):
        self.driver.execute_script(f"document.getElementById('{start}').focus()")
        boxes = []
        for _ in range(steps):
            box = self.driver.execute_script("""
                const e = document.activeElement;
                const r = e.getBoundingClientRect();
                return [e.id || e.name || e.tagName, {top: r.top + scrollY, bottom: r.bottom + scrollY,
                        left: r.left, right: r.right}];
            """)
            boxes.append(box)
            self.driver.switch_to.active_element.send_keys(Keys.TAB)
        return boxes

    def test_tab_follows_the_order_on_screen(self):
        for width in (1280, 360):
            with self.subTest(width=width):
                self.set_width(width)
                self.open()
                # Once round the page, from the first command.
                walk = [box for box in self.tab_walk("ReadBack", 24) if box[0] != "BODY"]
                names = [name for name, _ in walk]
                boxes = walk[:names.index("ReadBack", 1)] if "ReadBack" in names[1:] else walk
                names = [name for name, _ in boxes]
                self.assertLess(names.index("Password"), names.index("PassCopy"))
                self.assertEqual(visible_order_violations(boxes), [], names)

    def test_command_labels_stay_on_one_line(self):
        lines = """
            const lines = (e) => new Set([...(() => { const r = document.createRange();
              r.selectNodeContents(e); return r.getClientRects(); })()].map((b) => Math.round(b.top))).size;
            if (document.getElementById('More').checkVisibility()) document.getElementById('More').click();
            return [...document.querySelectorAll('.menubar button, .novelty .word')]
              .filter((e) => e.checkVisibility() && lines(e) > 1).map((e) => e.id || e.textContent);
        """
        for width in list(range(320, 1281, 40)) + list(range(601, 710, 9)):
            with self.subTest(width=width):
                self.set_width(width)
                self.open()
                self.assertEqual(self.driver.execute_script(lines), [])

    def test_text_spacing_cuts_nothing_and_no_text_is_small(self):
        for width in (320, 360, 1280):
            with self.subTest(width=width):
                self.set_width(width)
                self.open()
                small = self.driver.execute_script("""
                    return [...document.querySelectorAll('body *')]
                      .filter((e) => e.checkVisibility() && [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()))
                      .filter((e) => parseFloat(getComputedStyle(e).fontSize) < 12)
                      .map((e) => e.id || e.className || e.tagName);
                """)
                self.assertEqual(small, [])
                self.driver.execute_script(TEXT_SPACING)
                cut = self.driver.execute_script("""
                    const password = document.getElementById('Password');
                    const cut = [...document.querySelectorAll('h1, button, label, legend, summary, p, input[type=text]')]
                      .filter((e) => e.checkVisibility() && !e.closest('.unseen') && e.scrollWidth > e.clientWidth + 1)
                      .map((e) => e.id || e.textContent.slice(0, 12));
                    if (document.documentElement.scrollWidth > innerWidth) cut.push('page');
                    return cut;
                """)
                self.assertEqual(cut, [])
                self.assertTrue(self.driver.execute_script(
                    "const p = document.getElementById('Password'); return p.scrollWidth <= p.clientWidth"))

    def test_the_password_row_and_the_novelty_rules_line_up_with_the_panels(self):
        for width in (768, 900, 1280):
            with self.subTest(width=width):
                self.set_width(width)
                self.open()
                look = self.driver.execute_script("""
                    const right = (e) => e.getBoundingClientRect().right;
                    const choices = [...document.querySelectorAll('.novelty .choice')].map((e) => e.getBoundingClientRect());
                    const firstRow = choices.filter((c) => c.top === choices[0].top).map((c) => Math.round(c.left));
                    return {field: right(document.querySelector('.password-field')),
                            panels: Math.max(...[...document.querySelectorAll('.rules > *')].map(right)),
                            firstRow, lefts: choices.map((c) => Math.round(c.left))};""")
                self.assertAlmostEqual(look["field"], look["panels"], delta=1)
                self.assertGreater(len(look["firstRow"]), 1)
                self.assertEqual([left for left in look["lefts"] if left not in look["firstRow"]], [])

    def test_the_password_comes_first(self):
        look = self.driver.execute_script("""
            const box = (id) => document.getElementById(id).getBoundingClientRect();
            const sizes = new Set([...document.querySelectorAll('main *')]
              .filter((e) => e.checkVisibility() && [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()))
              .map((e) => getComputedStyle(e).fontSize));
            const password = parseFloat(getComputedStyle(document.getElementById('Password')).fontSize);
            const largest = Math.max(...[...document.querySelectorAll('main *')]
              .filter((e) => e.checkVisibility()).map((e) => parseFloat(getComputedStyle(e).fontSize)));
            const legend = getComputedStyle(document.querySelector('.course legend label')).color;
            const value = getComputedStyle(document.getElementById('Course')).color;
            const command = getComputedStyle(document.getElementById('Announce'));
            return {sizes: sizes.size, password, largest, legend, value,
                    commandBorder: command.borderTopStyle, commandWidth: parseFloat(command.borderTopWidth),
                    field: box('Password'), copy: box('PassCopy'),
                    heading: document.querySelector('h1').textContent === document.title,
                    fixedFolded: !document.querySelector('.fixed-rules').open,
                    fixedIds: ['Chara', 'Club', 'Ball', 'TourNo', 'TourName'].every((id) => document.getElementById(id).disabled)};
        """)
        self.assertGreaterEqual(look["password"], 32)
        self.assertEqual(look["password"], look["largest"])
        self.assertLessEqual(look["sizes"], 3)
        self.assertNotEqual(look["legend"], look["value"])
        self.assertEqual(look["commandBorder"], "solid")
        self.assertGreater(look["commandWidth"], 0)
        self.assertAlmostEqual(look["copy"]["left"], look["field"]["right"], delta=1)
        self.assertAlmostEqual(look["copy"]["top"], look["field"]["top"], delta=1)
        self.assertTrue(look["heading"])
        self.assertTrue(look["fixedFolded"])
        self.assertTrue(look["fixedIds"])
        # The copy's outcome beside the password, not on a line of its own.
        self.element("PassCopy").click()
        self.copy_status("コピーしました")
        status = self.element("CopyStatus").rect
        field = self.element("Password").rect
        self.assertLess(abs((status["y"] + status["height"] / 2) - (field["y"] + field["height"] / 2)), 12)


class EveryoneOnAPhone(PageTest):
    width, height = 360, 740
    mobile = True

    def focused(self):
        return self.driver.switch_to.active_element.get_attribute("id")

    def press(self, id_, key):
        """Gives the control focus, as Tab would, and presses a key there."""
        self.driver.execute_script(f"document.getElementById('{id_}').focus()")
        self.driver.switch_to.active_element.send_keys(key)

    def menu_open(self):
        return self.element("More").get_attribute("aria-expanded") == "true"

    def test_the_menu_is_named_menu_and_shift_tab_leaves_it_closed(self):
        self.assertEqual(self.element("More").accessible_name, "メニュー")
        self.element("More").click()
        wait(self.driver, lambda: self.menu_open(), 5)
        self.press("More", Keys.SHIFT + Keys.TAB)
        wait(self.driver, lambda: not self.menu_open(), 5, "the menu stays open")
        self.assertFalse(self.element("Reset").is_displayed())

    def test_focus_returns_to_the_menu(self):
        # Esc inside the open menu.
        self.element("More").click()
        wait(self.driver, lambda: self.element("Reset").is_displayed(), 5)
        self.press("Reset", Keys.ESCAPE)
        wait(self.driver, lambda: not self.menu_open(), 5)
        self.assertEqual(self.focused(), "More")
        # An item chosen.
        self.element("More").click()
        wait(self.driver, lambda: self.element("Reset").is_displayed(), 5)
        self.press("Reset", Keys.ENTER)
        wait(self.driver, lambda: not self.menu_open(), 5)
        self.assertEqual(self.focused(), "More")
        # A box opened from the menu, closed again.
        for command, box in (("Version", "VersionBox"), ("Qr", "QrView")):
            self.element("More").click()
            wait(self.driver, lambda: self.element(command).is_displayed(), 5)
            self.press(command, Keys.ENTER)
            wait(self.driver, lambda: self.element(box).get_attribute("open") is not None, 5)
            self.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
            wait(self.driver, lambda: self.element(box).get_attribute("open") is None, 5)
            self.assertEqual(self.focused(), "More", command)

    def test_the_menu_closes_when_focus_leaves_it(self):
        self.element("More").click()
        wait(self.driver, lambda: self.element("Version").is_displayed(), 5)
        self.press("Version", Keys.TAB)
        wait(self.driver, lambda: not self.menu_open(), 5, "the menu stays open")
        self.assertFalse(self.element("Version").is_displayed())

    def test_the_fixed_panel_shows_its_marker_and_its_values_whole(self):
        marker = self.driver.execute_script(
            "return getComputedStyle(document.querySelector('.fixed-rules .marker'), '::before').content")
        self.assertNotIn(marker, ("none", "normal", ""))
        self.driver.find_element(By.CSS_SELECTOR, ".fixed-rules > summary").click()
        wait(self.driver, lambda: self.element("TourName").is_displayed(), 5)
        fit = self.driver.execute_script("""
            const panel = document.querySelector('.fixed-rules').getBoundingClientRect();
            const measure = document.createElement('canvas').getContext('2d');
            return ['Chara', 'Club', 'Ball', 'TourNo', 'TourName'].map((id) => {
              const control = document.getElementById(id);
              const frame = control.closest('fieldset').getBoundingClientRect();
              measure.font = getComputedStyle(control).font;
              const text = control.selectedOptions ? control.selectedOptions[0].text : control.value;
              return [id, frame.width >= panel.width - 24, measure.measureText(text).width <= control.clientWidth - 28];
            });
        """)
        self.assertEqual([row for row in fit if not all(row[1:])], [])


def scanned(png):
    """What a phone's scanner reads from a picture: Debian's zbarimg."""
    done = subprocess.run(["zbarimg", "--raw", "-q", str(png)], capture_output=True, text=True,
                          check=False)
    return done.stdout[:-1] if done.stdout.endswith("\n") else done.stdout


def unique_colours(png, geometry):
    """How many colours a part of a picture holds (ImageMagick)."""
    done = subprocess.run(["convert", str(png), "-crop", geometry, "+repage", "-format", "%k", "info:"],
                          capture_output=True, text=True, check=True)
    return int(done.stdout)



# What a width must hold, checked in the page: a list of what fails there.
WIDTH_CHECK = r"""
const options = arguments[0];
const done = arguments[arguments.length - 1];
// Where the browser sizes the box itself, the layout follows any change as it
// is measured, once the new width has reached the page; where the page's
// script fits the box, the check waits for the frames the script runs in.
const sizesItself = CSS.supports('field-sizing', 'content');
const atWidth = (then) => (innerWidth === options.width ? then() : requestAnimationFrame(() => atWidth(then)));
const laidOut = (then) => atWidth(() => (sizesItself ? then()
  : requestAnimationFrame(() => requestAnimationFrame(then))));
if (options.respace) {
  // The text spacing (taken off before the width changed) put back once the
  // page has its size, as a bookmarklet does.
  laidOut(() => {
    document.adoptedStyleSheets = [...document.adoptedStyleSheets, window.textSpacing];
    laidOut(() => done(check()));
  });
} else {
  // Measured once the page has laid itself out at the new width.
  laidOut(() => done(check()));
}
function check() {
const problems = [];
const viewport = document.documentElement.clientWidth;
const visible = (e) => e.checkVisibility({ visibilityProperty: true });
if (document.documentElement.scrollWidth > viewport) problems.push('sideways scroll');
for (const button of document.querySelectorAll('.menubar button')) {
  if (!visible(button)) continue;
  const box = button.getBoundingClientRect();
  if (box.left < 0 || box.right > viewport + 0.5) problems.push(`${button.id} out of view`);
}
const password = document.getElementById('Password');
if (password.scrollWidth > password.clientWidth + 1 || password.scrollHeight > password.clientHeight + 1)
  problems.push('password cut');
// The box's lines, from a copy of it laid out as it is: one line, or two groups and two.
const copy = document.createElement('div');
const boxStyle = getComputedStyle(password);
for (const name of boxStyle) copy.style.setProperty(name, boxStyle.getPropertyValue(name));
Object.assign(copy.style, { position: 'absolute', left: '0', top: '0', visibility: 'hidden', display: 'block',
                            height: 'auto', maxHeight: 'none' });
copy.textContent = password.value;
document.body.append(copy);
const groupTops = [0, 5, 10, 15].map((i) => charTop(copy.firstChild, i));
if (Math.abs(copy.offsetHeight - password.offsetHeight) > 1) problems.push('password box not as tall as its lines');
copy.remove();
if (new Set(groupTops).size > 1 && !(groupTops[0] === groupTops[1] && groupTops[2] === groupTops[3]
                                     && groupTops[1] < groupTops[2]))
  problems.push('password not two groups and two');
if (options.oneRow) {
  const more = document.getElementById('More');
  const rows = new Set([...document.querySelectorAll('.menubar button')].filter(visible)
    .map((button) => Math.round(button.getBoundingClientRect().top)));
  if (more.checkVisibility() && rows.size > 1) problems.push('commands on more than one row');
  const summary = document.querySelector('.fixed-rules > summary').lastChild;
  if (charTop(summary, 0) !== charTop(summary, summary.length - 1)) problems.push('summary on more than one line');
}
const measure = document.createElement('span');
measure.style.cssText = 'position:absolute;visibility:hidden;white-space:pre';
document.body.append(measure);
for (const list of document.querySelectorAll('select')) {
  if (!visible(list)) continue;
  const style = getComputedStyle(list);
  measure.style.font = style.font;
  measure.textContent = list.options[list.selectedIndex].text;
  const chevron = style.appearance === 'none' ? 0 : 20;
  const room = list.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - chevron;
  if (measure.getBoundingClientRect().width > room + 0.5) problems.push(`${list.id} narrower than its item`);
}
measure.remove();
// Where a line may end: at spaces, "・", punctuation, or before ＋２打.
const endsLine = (before, after, rest) => /[\s\u3000・、。，．,.)）」』】:：]/.test(before)
  || /[\s\u3000(（「『【]/.test(after) || rest.startsWith('＋２打');
const passwordSize = parseFloat(getComputedStyle(password).fontSize);
const walker = document.createTreeWalker(document.querySelector('main'), NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const element = node.parentElement;
  const text = node.textContent;
  if (!text.trim() || !visible(element) || element.closest('.unseen, dialog, noscript')) continue;
  const size = parseFloat(getComputedStyle(element).fontSize);
  if (size < 12) problems.push(`text under 12 px: ${text.trim().slice(0, 12)}`);
  if (size >= passwordSize) problems.push(`text as large as the password: ${text.trim().slice(0, 12)}`);
  const range = document.createRange();
  let lastTop = null;
  for (let i = 0; i < text.length; ++i) {
    if (/\s/.test(text[i])) continue;
    range.setStart(node, i);
    range.setEnd(node, i + 1);
    const top = range.getBoundingClientRect().top;
    if (lastTop !== null && top > lastTop + 2) {
      let before = i - 1;
      while (before > 0 && /\s/.test(text[before]) && text[before] !== '\u3000') --before;
      if (!endsLine(text[before], text[i], text.slice(i)) && !/\s/.test(text[i - 1]))
        problems.push(`broken inside: ${text.slice(Math.max(0, i - 4), i)}|${text.slice(i, i + 4)}`);
    }
    lastTop = top;
  }
}
const least = viewport > 600 ? 32 : 24;
if (passwordSize < least) problems.push(`password under ${least} px`);
for (const field of document.querySelectorAll('input, select, textarea')) {
  if (visible(field) && field.type !== 'radio' && field.type !== 'checkbox'
      && parseFloat(getComputedStyle(field).fontSize) < 16) problems.push(`${field.id || field.name} under 16 px`);
}
return [...new Set(problems)];
}
function charTop(node, i) {
  const range = document.createRange();
  range.setStart(node, i);
  range.setEnd(node, i + 1);
  return Math.round(range.getBoundingClientRect().top);
}
"""

# The QR view's password, opened at the current width: whole, within the view,
# broken only between groups, two and two.
QR_CHECK = r"""
const done = arguments[arguments.length - 1];
const view = document.getElementById('QrView');
document.getElementById('Qr').click();
(function opened() {
  if (!view.open) {
    requestAnimationFrame(opened);
    return;
  }
  requestAnimationFrame(() => requestAnimationFrame(() => {
    const problems = check();
    view.close();
    done(problems);
  }));
})();
function check() {
  const problems = [];
  const shown = document.getElementById('QrPassword');
  const text = shown.firstChild;
  const range = document.createRange();
  range.selectNodeContents(shown);
  const whole = range.getBoundingClientRect();
  const box = view.getBoundingClientRect();
  if (whole.left < Math.max(0, box.left) - 0.5 || whole.right > Math.min(innerWidth, box.right) + 0.5)
    problems.push('QR password cut');
  if (view.scrollWidth > view.clientWidth + 1) problems.push('QR view scrolls sideways');
  const tops = [...text.textContent].map((_, i) => {
    range.setStart(text, i);
    range.setEnd(text, i + 1);
    return Math.round(range.getBoundingClientRect().top);
  });
  for (let i = 1; i < tops.length; ++i) {
    if (tops[i] > tops[i - 1] + 2 && text.textContent[i - 1] !== '\u3000') problems.push('QR password broken inside a group');
  }
  const groups = [0, 5, 10, 15].map((i) => tops[i]);
  if (new Set(groups).size > 1 && !(groups[0] === groups[1] && groups[2] === groups[3] && groups[1] < groups[2]))
    problems.push('QR password not two groups and two');
  return problems;
}
"""

def as_ranges(widths):
    """[320, 324, 328, 400] -> "320–328, 400" (widths a step apart joined)."""
    ranges = []
    for width in widths:
        if ranges and width - ranges[-1][1] <= 4:
            ranges[-1][1] = width
        else:
            ranges.append([width, width])
    return ", ".join(f"{a}–{b}" if a != b else f"{a}" for a, b in ranges)


def set_font_size(driver, pixels):
    """The browser's default font size, as a user sets it."""
    driver.execute_cdp_cmd("Page.setFontSizes", {"fontSizes": {"standard": pixels, "fixed": 13}})


class EveryWidth(PageTest):
    """Every width from 320 to 1280 px (in the dark scheme, which changes only
    colours, a sample), with and without 共有, with the WCAG text spacing,
    before and after the box has its size, and with a browser font size of 20
    and 24 px; the QR view's password on every phone width: what fails is
    reported by width ranges."""
    # Widths where faults were once found, beside the 4 px steps.
    FOUND = {321, 325, 343, 361, 372, 373, 402, 530, 593, 601, 706, 778, 866, 946, 1280}
    WIDTHS = sorted(set(range(320, 1281, 4)) | FOUND)
    # Fewer for the slower checks, the same finds beside them.
    SAMPLED = sorted(set(range(320, 1281, 32)) | {321, 343, 361, 414, 593, 601, 640, 706, 900})
    # The dark scheme changes colours, never a length: the sampled widths
    # and every width where a fault was found.
    DARK = sorted(set(SAMPLED) | FOUND)
    PHONES = range(320, 593, 4)

    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        set_font_size(self.driver, 16)
        super().tearDown()

    def set_width(self, width):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": 800, "deviceScaleFactor": 1, "mobile": width <= 600})

    def sweep(self, setting, widths=WIDTHS, one_row=False, respace=False, qr=False):
        failures = {}
        for width in widths:
            if respace:
                self.driver.execute_script("window.textSpacing = document.adoptedStyleSheets.at(-1);"
                                           "document.adoptedStyleSheets = document.adoptedStyleSheets.slice(0, -1)")
            self.set_width(width)
            problems = self.driver.execute_async_script(
                WIDTH_CHECK, {"width": width, "oneRow": one_row, "respace": respace})
            if qr and width in self.PHONES:
                problems += self.driver.execute_async_script(QR_CHECK)
            for problem in problems:
                failures.setdefault(problem, []).append(width)
        return [f"{setting}: {problem} at {as_ranges(widths)}" for problem, widths in failures.items()]

    def test_every_width_fits(self):
        # The fixed panel open, so that its lists are measured too.
        self.driver.execute_script("document.querySelector('.fixed-rules').open = true")
        failed = []
        for scheme in ("light", "dark"):
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                "features": [{"name": "prefers-color-scheme", "value": scheme}]})
            for sharing in (False, True):
                self.driver.execute_script("document.getElementById('Share').hidden = arguments[0]",
                                           not sharing)
                failed += self.sweep(f"{scheme}{', 共有' if sharing else ''}",
                                     self.WIDTHS if scheme == "light" else self.DARK,
                                     one_row=True, qr=sharing)
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        for pixels in (20, 24):
            set_font_size(self.driver, pixels)
            failed += self.sweep(f"font size {pixels} px", self.SAMPLED)
        set_font_size(self.driver, 16)
        self.driver.execute_script(TEXT_SPACING)
        failed += self.sweep("text spacing")
        failed += self.sweep("text spacing after load", self.SAMPLED, respace=True)
        self.assertEqual(failed, [], "\n" + "\n".join(failed))

    def test_the_qr_views_password_is_whole_in_forced_colours_hosted_and_zoomed(self):
        failed = []

        def phones(setting, widths, height=800):
            for width in widths:
                self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
                failed.extend(f"{setting}: {problem} at {width}"
                              for problem in self.driver.execute_async_script(QR_CHECK))

        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "forced-colors", "value": "active"}]})
        phones("forced colours", range(320, 593, 16))
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        # 1280 × 1024 and 1440 × 1024 at 400 %.
        phones("400 % zoom", (320, 360), 256)
        with browser.serve(os.environ["PINWORD_SITE"]) as url:
            self.open(page=url)
            phones("hosted", range(320, 593, 16))
        self.assertEqual(failed, [], "\n" + "\n".join(failed))

    def test_where_the_browser_cannot_size_the_box_the_script_follows_the_text(self):
        # A browser without field-sizing, as Firefox and Safari are today.
        added = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const supports = CSS.supports.bind(CSS);
            CSS.supports = (...query) => !String(query[0]).includes('field-sizing') && supports(...query);"""})
        self.addCleanup(self.driver.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": added["identifier"]})
        self.open()
        self.assertTrue(self.driver.execute_script("return document.querySelector('.password-mirror') !== null"),
                        "the script does not fit the box")
        self.driver.execute_script(TEXT_SPACING)
        widths = (320, 360, 414, 640, 900, 1280)
        failed = self.sweep("text spacing after load", widths, respace=True)
        # The browser's font size changed while the page is open, at the last width.
        set_font_size(self.driver, 24)
        failed += [f"font size 24 px: {problem}" for problem in self.driver.execute_async_script(
            WIDTH_CHECK, {"width": widths[-1], "oneRow": False, "respace": False})]
        self.assertEqual(failed, [], "\n" + "\n".join(failed))


class HandingOver(PageTest):
    def setUp(self):
        super().setUp()
        self.downloads = pathlib.Path(tempfile.mkdtemp(prefix="pinword-downloads-"))
        self.addCleanup(shutil.rmtree, self.downloads, ignore_errors=True)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(self.downloads)})

    def qr_view_scans_as(self):
        self.element("Qr").click()
        view = self.element("QrView")
        wait(self.driver, lambda: view.get_attribute("open") is not None, 5, "no QR view")
        picture = self.downloads / "qr.png"
        self.element("QrCode").screenshot(str(picture))
        shown = self.element("QrPassword").text
        view.send_keys(Keys.ESCAPE)
        wait(self.driver, lambda: view.get_attribute("open") is None, 5)
        return scanned(picture), shown

    def test_the_qr_view_says_what_the_code_carries_and_a_save_is_said(self):
        self.element("Qr").click()
        view = self.element("QrView")
        wait(self.driver, lambda: view.get_attribute("open") is not None, 5, "no QR view")
        self.assertEqual(self.element("QrCarries").text,
                         "このQRコードは告知文です。読み取ると、告知文が文字で表示されます。")
        self.assertEqual(view.get_attribute("aria-describedby"), "QrCarries")
        view.send_keys(Keys.ESCAPE)
        wait(self.driver, lambda: view.get_attribute("open") is None, 5)
        with browser.serve(os.environ["PINWORD_SITE"]) as url:
            self.open(page=url)
            self.element("Qr").click()
            wait(self.driver, lambda: self.element("QrView").get_attribute("open") is not None, 5)
            self.assertEqual(self.element("QrCarries").text,
                             "このQRコードは大会のリンクです。読み取ると、このページで大会が開きます。")
            self.element("QrView").send_keys(Keys.ESCAPE)
        self.open()
        self.driver.execute_script(LISTEN)
        self.element("SaveImage").click()
        wait(self.driver, lambda: any(self.downloads.glob("*.png")), 10, "not saved")
        wait(self.driver, lambda: "画像を保存しました" in self.driver.execute_script(
            "return window.heard"), 5, "the save is not said")
        self.assertEqual(self.element("CopyStatus").text, "画像を保存しました")

    def test_the_qr_code_carries_the_announcement_from_a_file(self):
        rules = DEFAULTS | {"Course": 4, "Season": 2, "Cup": 5, "Rough": 1}
        for name, value in rules.items():
            if value != DEFAULTS[name]:
                self.choose(name, value)
        text, shown = self.qr_view_scans_as()
        self.assertEqual(text, cli("announce", *cli_arguments(rules)).stdout.rstrip("\n"))
        self.assertEqual(shown, self.password())

    def test_the_qr_code_carries_the_link_where_the_page_is_served(self):
        with browser.serve(os.environ["PINWORD_SITE"]) as url:
            self.open(page=url)
            text, _ = self.qr_view_scans_as()
            self.assertEqual(text, self.driver.current_url)
            # The longest link: an open season, □ first.
            self.choose("Season", 2)
            self.choose("Mirror", 1)
            text, shown = self.qr_view_scans_as()
            self.assertTrue(text.endswith("&s=autumn"), text)
            self.assertEqual(text, self.driver.current_url)
            self.assertEqual(shown[0], "□")

    def test_a_link_too_long_for_a_code_says_so_and_hands_over_nothing(self):
        # The site hosted under a path of over 2,200 characters.
        root = pathlib.Path(tempfile.mkdtemp(prefix="pinword-long-"))
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        deep = root.joinpath(*["a" * 240] * 10)
        shutil.copytree(os.environ["PINWORD_SITE"], deep)
        with browser.serve(root) as url:
            self.open(page=url + "/".join(["a" * 240] * 10) + "/")
            too_long = cli("qr", "--url", "https://x.org/" + "a" * 2400, check=False).stderr
            self.assertIn("ページのアドレスが長すぎて", too_long)
            message = too_long.removeprefix("pinword-cli: ").rstrip("\n")
            self.driver.execute_script(LISTEN)
            for command in ["Qr", "SaveImage"]:
                with self.subTest(command=command):
                    self.driver.execute_script(
                        "document.getElementById('CopyStatus').textContent = ''")
                    if not self.element(command).is_displayed():
                        self.element("More").click()
                    self.element(command).click()
                    wait(self.driver, lambda: self.element("CopyStatus").text == message, 5,
                         "the fault is not shown")
                    self.assertIsNone(self.element("QrView").get_attribute("open"))
                    self.assertEqual(list(self.downloads.iterdir()), [])
            self.assertIn(message, self.driver.execute_script("return window.heard"))

    def saved_picture(self):
        before = set(self.downloads.glob("*.png"))
        self.element("SaveImage").click()
        name = "pinword-" + self.password().replace("　", "") + ".png"
        wait(self.driver, lambda: (self.downloads / name).exists() and
             (self.downloads / name).stat().st_size > 0, 10, "no picture saved")
        self.assertEqual(set(self.downloads.glob("*.png")) - before, {self.downloads / name})
        return self.downloads / name

    def test_the_picture_saves_scans_and_keeps_its_texts_on_the_card(self):
        every = {"Course": 4, "Season": 3, "Weather": 2, "Cup": 13, "WindSpeed": 1, "WindFix": 15} | {
            name: 1 for name in CHECKS}
        for case in ["every rule", "kept check character", "long course name"]:
            with self.subTest(case=case):
                self.element("Reset").click()
                if case == "every rule":
                    for name, value in every.items():
                        self.choose(name, value)
                elif case == "kept check character":
                    self.type_password("ましあつ　ひしけく　うさより　すはつか")
                    self.element("Password").send_keys(Keys.ENTER)
                    self.answer_message()
                    self.choose("Season", 2)
                    self.assertEqual(self.password()[0], "ま")
                else:
                    self.choose("Course", 4)
                    self.choose("Cup", 15)
                picture = self.saved_picture()
                done = subprocess.run(["identify", "-format", "%wx%h", str(picture)],
                                      capture_output=True, text=True, check=True)
                self.assertEqual(done.stdout, "1200x675")
                expected = cli("announce", *cli_arguments(self.state()["rules"])).stdout
                if case == "kept check character":
                    expected = expected.replace("□", "ま", 1)
                    expected = "\n".join(line for line in expected.split("\n")
                                         if not line.startswith("1文字目"))
                self.assertEqual(scanned(picture), expected.rstrip("\n"))
                # Nothing drawn at the card's edges, nor between the rules and the code.
                for strip in ["1200x20+0+0", "1200x20+0+655", "20x675+0+0", "20x675+1180+0",
                              "20x400+708+200"]:
                    self.assertEqual(unique_colours(picture, strip), 1, strip)

    def test_the_picture_carries_the_link_where_the_page_is_served(self):
        rules = DEFAULTS | {"Course": 4, "Season": 2, "Cup": 5, "Rough": 1, "Mirror": 1}
        with browser.serve(os.environ["PINWORD_SITE"]) as url:
            self.open(page=url)
            for name, value in rules.items():
                if value != DEFAULTS[name]:
                    self.choose(name, value)
            picture = self.saved_picture()
            link = cli("link", "--url", url, *cli_arguments(rules)).stdout.rstrip("\n")
            self.assertEqual(scanned(picture), link)
            self.assertEqual(link, self.driver.current_url)


SHARE_STUB = """
window.shared = [];
// Counts shares whose outcome the page has handled: a timer runs only after
// the page's own handling of the promise, which is microtasks.
window.settled = 0;
window.shareOutcome = 'done';
window.acceptFiles = false;
Object.defineProperty(navigator, 'canShare', { configurable: true,
  value: (data) => !data.files || window.acceptFiles });
Object.defineProperty(navigator, 'share', { configurable: true, value: async (data) => {
  window.shared.push({ title: data.title, text: data.text, url: data.url,
    files: (data.files || []).map((file) => [file.name, file.type, file.size]) });
  setTimeout(() => ++window.settled, 0);
  if (window.shareOutcome === 'cancelled') throw new DOMException('cancelled', 'AbortError');
  if (window.shareOutcome === 'failed') throw new DOMException('not allowed', 'NotAllowedError');
} });
"""


class ShareSheet(PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": SHARE_STUB})

    def shared(self):
        wait(self.driver, lambda: self.driver.execute_script("return window.shared.length") > 0, 5,
             "nothing shared")
        return self.driver.execute_script("return window.shared.pop()")

    def test_shares_the_announcement_and_the_link(self):
        self.assertTrue(self.element("Share").is_displayed())
        self.choose("Course", 11)
        self.element("Share").click()
        data = self.shared()
        self.assertEqual(data["title"], self.driver.title)
        self.assertEqual(data["text"], cli("announce", "--course", "12").stdout.rstrip("\n"))
        self.assertIsNone(data["url"])  # a file has no address to share
        self.assertEqual(data["files"], [])
        with browser.serve(os.environ["PINWORD_SITE"]) as url:
            self.open(page=url)
            self.element("Share").click()
            data = self.shared()
            self.assertEqual(data["url"], self.driver.current_url)
            self.assertNotIn("http", data["text"])

    def test_shares_the_picture_where_files_are_taken(self):
        self.driver.execute_script("window.acceptFiles = true")
        self.element("Share").click()
        data = self.shared()
        name = "pinword-" + self.password().replace("　", "") + ".png"
        self.assertEqual([file[:2] for file in data["files"]], [[name, "image/png"]])
        self.assertGreater(data["files"][0][2], 1000)
        self.assertTrue(data["text"])

    def test_cancelling_is_silent_and_a_failure_says_so(self):
        self.driver.execute_script("""
            window.statusChanges = 0;
            new MutationObserver(() => ++window.statusChanges).observe(
                document.getElementById('CopyStatus'), {childList: true, characterData: true,
                subtree: true, attributes: true});
            window.shareOutcome = 'cancelled';
        """)
        self.element("Share").click()
        self.shared()
        wait(self.driver, lambda: self.driver.execute_script("return window.settled") == 1, 5,
             "the cancelled share is not handled")
        self.assertEqual(self.element("CopyStatus").text, "")
        self.assertEqual(self.driver.execute_script("return window.statusChanges"), 0)
        self.driver.execute_script("window.shareOutcome = 'failed'")
        self.driver.execute_script(LISTEN)
        self.element("Share").click()
        self.shared()
        wait(self.driver, lambda: "共有できませんでした" in self.element("CopyStatus").text, 5,
             "the failure is not told")
        wait(self.driver, lambda: any("共有できませんでした" in text for text in
                                      self.driver.execute_script("return window.heard")), 5,
             "the failure is not spoken")
        wait(self.driver, lambda: self.element("CopyStatus").text == "", 20,
             "the failure does not clear")
        # Copying still works as it did.
        self.element("Announce").click()
        self.copy_status("告知文をコピーしました")


class ReadingTheBoxFirst(PageTest):
    """Every door that hands the tournament over reads the box first."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": SHARE_STUB})

    def setUp(self):
        super().setUp()
        self.downloads = pathlib.Path(tempfile.mkdtemp(prefix="pinword-downloads-"))
        self.addCleanup(shutil.rmtree, self.downloads, ignore_errors=True)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(self.downloads)})

    def press(self, command):
        if not self.element(command).is_displayed():
            self.element("More").click()
        self.element(command).click()

    def handed_over(self, door):
        """What the door handed over, its separators taken out; '' for nothing."""
        if door in ("Announce", "CopyLink"):
            text = self.clipboard()
            if door == "CopyLink" and "#" in text:
                return fragment_kana(text[text.index("#"):])[0]
            return text.replace("　", "")
        if door == "Qr":
            view = self.element("QrView")
            if view.get_attribute("open") is None:
                return ""
            shown = self.element("QrPassword").text
            view.send_keys(Keys.ESCAPE)
            wait(self.driver, lambda: view.get_attribute("open") is None, 5)
            return shown.replace("　", "")
        if door == "SaveImage":
            files = list(self.downloads.iterdir())
            return files[0].name if files else ""
        if door == "Share":
            shared = self.driver.execute_script("return window.shared")
            return shared[-1]["text"].replace("　", "") if shared else ""
        view = self.element("BigView")
        return self.big_view_kana() if view.get_attribute("open") is not None else ""

    def test_each_door_hands_over_what_the_box_shows(self):
        twelve = "ましあひ　ひうきな　うさしふ　すらつか"
        from_the_game = "ましあつ　ひしけく　うさより　すはつか"
        cases = [
            # case, the box's text, whether it is read before the door is pressed, the rules
            ("unread paste", twelve, False,
             DEFAULTS | {"Course": 11, "Tee": 1, "Weather": 2, "WindSpeed": 1}),
            ("kept check character", from_the_game, True, cli_decode(from_the_game)[2]),
        ]
        for case, text, read_first, rules in cases:
            for door in ["Announce", "CopyLink", "Qr", "SaveImage", "Share", "Big"]:
                with self.subTest(case=case, door=door):
                    self.open()
                    self.paste_into_password(text)
                    if read_first:
                        self.element("Password").send_keys(Keys.ENTER)
                        self.answer_message()
                    self.press(door)
                    if door == "SaveImage":
                        wait(self.driver, lambda: any(self.downloads.glob("*.png")), 10, "not saved")
                    if door == "Share":
                        wait(self.driver, lambda: self.driver.execute_script(
                            "return window.shared.length") > 0, 5, "nothing shared")
                    if door in ("Announce", "CopyLink"):
                        wait(self.driver, lambda: self.element("CopyStatus").text != "", 5)
                    self.assertIn(text.replace("　", ""), self.handed_over(door))
                    self.no_message()
                    # The box, the controls and the address agree.
                    state = self.state()
                    self.assertEqual(state["rules"], rules)
                    self.assertEqual(state["password"], text)
                    self.assertEqual(fragment_kana(self.address())[0], text.replace("　", ""))
                    for file in self.downloads.iterdir():
                        file.unlink()

    def test_a_faulty_text_hands_over_nothing(self):
        faulty = "すしあう　ひXきに　うさより　すいつか"
        for door in ["Announce", "CopyLink", "Qr", "SaveImage", "Share", "Big"]:
            with self.subTest(door=door):
                self.open()
                self.paste_into_password(faulty)
                before = self.state()["rules"]
                self.press(door)
                kind, text = self.answer_message()
                self.assertEqual(kind, "warning")
                self.assertIn("6文字目の「X」", text)
                wait(self.driver, lambda: self.driver.execute_script(
                    "const box = document.getElementById('Password');"
                    "return box.value.slice(box.selectionStart, box.selectionEnd)") == "X", 5)
                # The clipboard still holds the pasted text: nothing was copied.
                clipboard_door = door in ("Announce", "CopyLink")
                self.assertEqual(self.handed_over(door),
                                 faulty.replace("　", "") if clipboard_door else "")
                self.assertEqual(self.state()["rules"], before)
                self.assertEqual(self.element("CopyStatus").text, "")


class ReadingAloud(PageTest):
    """The large view's voice, against a recording stand-in for speechSynthesis
    whose utterances end only when the test says so."""

    STAND_IN = """
        globalThis.said = [];
        let voices = %s, current = null, queue = [];
        const synth = new EventTarget();
        const next = () => { current = queue.shift() ?? null; };
        synth.getVoices = () => voices;
        synth.speak = (u) => {
          said.push({text: u.text, lang: u.lang, voice: u.voice?.name ?? null});
          queue.push(u);
          if (!current) next();
        };
        // As some browsers do, the utterance cut off still ends.
        synth.cancel = () => {
          said.push({cancel: true});
          const cut = current;
          queue = [];
          current = null;
          cut?.dispatchEvent(new Event('end'));
        };
        globalThis.finishUtterance = () => { const done = current; next(); done?.dispatchEvent(new Event('end')); };
        globalThis.setVoices = (v) => { voices = v; synth.dispatchEvent(new Event('voiceschanged')); };
        globalThis.SpeechSynthesisUtterance = class extends EventTarget {
          constructor(text) { super(); this.text = text; this.lang = ''; this.voice = null; }
        };
        Object.defineProperty(globalThis, 'speechSynthesis', {value: synth, configurable: true});
    """
    AXE = Accessibility.AXE
    axe = Accessibility.axe
    JAPANESE = [{"name": "Japanese by its name only", "lang": "en-US"}, {"name": "Kyoko", "lang": "ja-JP"}]
    # Its check character unknown: "□" is said in words.
    RULES = DEFAULTS | {"Course": 3, "Tee": 1, "Season": 3, "Weather": 1, "Cup": 5, "WindFix": 9,
                        "Mirror": 1, "Banker": 1}

    def open_with_voices(self, voices):
        added = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                            {"source": self.STAND_IN % json.dumps(voices)})
        self.addCleanup(self.driver.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": added["identifier"]})
        self.open()
        self.texts = json.loads(self.element("texts").get_attribute("textContent"))
        password = cli_password(self.RULES)
        self.assertTrue(password.startswith("□"))
        self.type_password(password)
        self.element("Big").click()
        self.view = self.element("BigView")
        wait(self.driver, lambda: self.view.get_attribute("open") is not None, 5)
        self.driver.execute_script("""
            globalThis.announced = [];
            new MutationObserver(() => announced.push(document.getElementById('Spoken').textContent))
              .observe(document.getElementById('Spoken'), {childList: true, characterData: true, subtree: true});
        """)
        return password.replace("　", "")

    def said(self):
        return self.driver.execute_script("return said")

    def utterances(self):
        return [item for item in self.said() if "text" in item]

    def said_after(self, count, expected):
        """The utterances from the count-th on, once there are as many as expected."""
        wait(self.driver, lambda: len(self.utterances()) >= count + len(expected), 5,
             f"said {self.said()}")
        self.assertEqual(self.utterances()[count:], expected)

    def current(self):
        return [k.get_attribute("aria-current") for k in
                self.view.find_elements(By.CSS_SELECTOR, ".kana")].index("true")

    def utterance(self, text):
        return {"text": text, "lang": "ja-JP", "voice": "Kyoko"}

    def test_each_step_says_its_kana_once_in_a_japanese_voice(self):
        kana = self.open_with_voices([])
        toggle = self.element("BigSpeak")
        # Voices that arrive late enable the control.
        self.assertFalse(toggle.is_enabled())
        self.driver.execute_script("setVoices(arguments[0])", self.JAPANESE)
        wait(self.driver, lambda: toggle.is_enabled(), 5)
        self.assertEqual(toggle.get_attribute("aria-pressed"), "false")
        self.assertEqual(toggle.text, self.texts["ReadAloud"])
        katakana = lambda c: chr(ord(c) + 0x60)  # noqa: E731
        self.view.send_keys("s")
        self.assertEqual(toggle.get_attribute("aria-pressed"), "true")
        self.said_after(0, [self.utterance(self.texts["SpokenUnknown"])])
        for key in (Keys.ARROW_RIGHT, Keys.SPACE, Keys.ENTER, Keys.ARROW_LEFT):
            self.view.send_keys(key)
        self.view.find_elements(By.CSS_SELECTOR, ".kana")[7].click()
        self.said_after(1, [self.utterance(katakana(kana[i])) for i in (1, 2, 3, 2, 3)])
        self.assertEqual(self.current(), 3)
        # The live region keeps still while the voice says the steps.
        self.assertFalse(any("文字目" in text for text in self.driver.execute_script("return announced")))
        # A click turns it off (no step): the next step is announced, not said.
        toggle.click()
        self.assertEqual(toggle.get_attribute("aria-pressed"), "false")
        self.view.send_keys(Keys.ARROW_RIGHT)
        wait(self.driver, lambda: f"5{self.texts['StepAt']}{kana[4]}" in
             self.driver.execute_script("return announced"), 5)
        self.assertEqual(len(self.utterances()), 6)
        # Off again at the next opening; closing stops any speech.
        self.view.send_keys("s")
        self.view.send_keys(Keys.ESCAPE)
        wait(self.driver, lambda: self.view.get_attribute("open") is None, 5)
        wait(self.driver, lambda: self.said()[-1] == {"cancel": True}, 5, f"not stopped: {self.said()}")
        self.element("Big").click()
        wait(self.driver, lambda: self.view.get_attribute("open") is not None, 5)
        self.assertEqual(toggle.get_attribute("aria-pressed"), "false")

    def test_read_all_says_four_groups_with_the_mark_and_a_step_cancels_it(self):
        kana = self.open_with_voices(self.JAPANESE)
        katakana = lambda text: "".join(chr(ord(c) + 0x60) for c in text)  # noqa: E731
        groups = [self.texts["SpokenUnknown"] + "、" + katakana(kana[1:4])] + [
            katakana(kana[g * 4:g * 4 + 4]) for g in (1, 2, 3)]
        self.view.send_keys(Keys.ARROW_RIGHT)
        self.element("BigReadAll").click()
        marks = []
        for g in range(4):
            wait(self.driver, lambda: sum("text" in item for item in self.said()) > g, 5,
                 f"group {g + 1} not said: {self.said()}")
            marks.append(self.current())
            self.driver.execute_script("finishUtterance()")
        self.assertEqual(self.utterances(), [self.utterance(group) for group in groups])
        self.assertEqual(marks, [0, 4, 8, 12])
        # Again, and a step in the second group stops it there and steps on.
        self.view.send_keys("a")
        self.said_after(4, [self.utterance(groups[0])])
        self.driver.execute_script("finishUtterance()")
        wait(self.driver, lambda: self.current() == 4, 5)
        self.view.send_keys(Keys.SPACE)
        self.assertEqual(self.current(), 5)
        self.assertEqual(self.said()[-1], {"cancel": True})
        # The reading does not go on: the next utterance is the one asked for.
        self.view.send_keys("s")
        self.said_after(4, [self.utterance(text) for text in (groups[0], groups[1], katakana(kana[5]))])

    def test_without_a_japanese_voice_the_control_says_so_and_nothing_is_spoken(self):
        self.open_with_voices([{"name": "Japanese by its name only", "lang": "en-US"},
                               {"name": "Chinese", "lang": "zh-CN"}])
        toggle = self.element("BigSpeak")
        self.assertFalse(toggle.is_enabled())
        self.assertFalse(self.element("BigReadAll").is_enabled())
        self.assertEqual(toggle.text, self.texts["NoJapaneseVoice"])
        for key in ("s", "a", Keys.ARROW_RIGHT, Keys.SPACE):
            self.view.send_keys(key)
        wait(self.driver, lambda: self.current() == 2, 5)
        self.assertEqual(self.utterances(), [])
        self.assertEqual(toggle.get_attribute("aria-pressed"), "false")

    def test_the_toggle_is_named_with_its_state_in_forced_colours_and_axe_finds_nothing(self):
        self.open_with_voices(self.JAPANESE)
        toggle = self.element("BigSpeak")
        self.assertEqual(toggle.accessible_name, self.texts["ReadAloud"])
        toggle.click()
        self.assertEqual(toggle.get_attribute("aria-pressed"), "true")
        self.assertEqual(self.axe(), [])
        toggle.click()
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
            {"name": "forced-colors", "value": "active"}]})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.setEmulatedMedia", {"features": []})
        looks = lambda: self.driver.execute_script(  # noqa: E731
            "const s = getComputedStyle(arguments[0]); return [s.backgroundColor, s.color]", toggle)
        off = looks()
        self.view.send_keys("s")
        self.assertEqual(toggle.get_attribute("aria-pressed"), "true")
        self.assertNotEqual(looks(), off)
        self.assertEqual(toggle.accessible_name, self.texts["ReadAloud"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
