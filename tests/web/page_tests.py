"""pinword.html in headless Chromium over file://, driven as a user drives it.

PINWORD_PAGE is the built page, PINWORD_CLI the native pinword-cli, whose
passwords the page must show. PINWORD_WEB_SEED replays a random walk.
"""
import json
import os
import pathlib
import random
import subprocess
import sys
import time
import unittest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.select import Select
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import browser  # noqa: E402

PAGE = pathlib.Path(os.environ["PINWORD_PAGE"]).resolve().as_uri()
CLI = os.environ["PINWORD_CLI"]
DEFAULT_PASSWORD = "すしあう　ひうきに　うさより　すいつか"

LISTS = ["Course", "Cup", "WindFix"]
GROUPS = {"Tee": 2, "Season": 4, "Weather": 3, "WindSpeed": 2}
CHECKS = ["Mirror", "Senior", "BackSpin", "BigCup", "Rough", "Banker", "Tree"]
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


def cli(*args, check=True):
    done = subprocess.run([CLI, *args], capture_output=True, text=True, check=False)
    if check and done.returncode != 0:
        raise AssertionError(f"pinword-cli {args}: {done.stderr}")
    return done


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
    flags = {"Mirror": "--mirror", "Senior": "--expert", "BackSpin": "--no-backspin",
             "BigCup": "--big-cup", "Rough": "--rough", "Banker": "--bunker", "Tree": "--tree"}
    return args + [flag for name, flag in flags.items() if rules[name]]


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


class PageTest(unittest.TestCase):
    width, height = 1024, 800

    @classmethod
    def setUpClass(cls):
        cls.driver = browser.start(cls.width, cls.height)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.driver.get(PAGE)
        WebDriverWait(self.driver, 10).until(
            lambda d: d.execute_script("return document.documentElement.dataset.engine") == "ready")

    def tearDown(self):
        errors = [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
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
            field.send_keys(text)
        self.assertEqual(self.password(), text)

    def message(self):
        """Waits for the message box; returns its kind and text."""
        box = self.element("MessageBox")
        WebDriverWait(self.driver, 5).until(lambda d: box.get_attribute("open") is not None)
        return box.get_attribute("data-kind"), self.element("MessageText").text

    def answer_message(self):
        kind, text = self.message()
        self.element("MessageOk").click()
        WebDriverWait(self.driver, 5).until(
            lambda d: self.element("MessageBox").get_attribute("open") is None)
        return kind, text

    def no_message(self):
        self.assertIsNone(self.element("MessageBox").get_attribute("open"))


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
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "PassCopy")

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
        cases = [
            # text, what the message says, selection start, selected text
            ("", "入力されていません", 0, ""),
            ("すしあう　ひうき", "8文字目から先がありません", 8, ""),
            (DEFAULT_PASSWORD + "　あい", "16文字目のあとに余分な文字", 20, "あい"),
            ("すしあう　ひXきに　うさより　すいつか", "6文字目の「X」", 6, "X"),
            ("すしあう　ひうきに　うさよヲ　すいつか", "12文字目の「ヲ」", 13, "ヲ"),
            ("すしいう　ひうきに　うさより　すいつか", "3文字目は必ず「あ」", 2, "い"),
            ("すしあう　ひうきま　うさより　すいつか", "8文字目に「ま」", 8, "ま"),
            ("すしあつ　ひうあに　うさより　すいつか", "7文字目の「あ」は冬", 7, "あ"),
            ("すしあう　ひうきに　うさより　にいつか", "13文字目の「に」", 15, "に"),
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
                field = self.element("Password")
                self.assertEqual(self.driver.switch_to.active_element, field)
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
                WebDriverWait(self.driver, 5).until(
                    lambda d: self.element("CopyStatus").text == "コピーしました")
                self.type_password("")
                self.element("Password").send_keys(Keys.CONTROL, "v")
                self.assertEqual(self.password(), shown)
                self.type_password(shown)

    def test_a_failed_copy_says_so(self):
        self.driver.execute_script("""
            Object.defineProperty(navigator, 'clipboard', {value: undefined});
            document.execCommand = () => false;
        """)
        self.element("PassCopy").click()
        status = self.element("CopyStatus")
        WebDriverWait(self.driver, 5).until(lambda d: status.text != "")
        self.assertIn("コピーできませんでした", status.text)
        self.assertEqual(status.get_attribute("role"), "status")

    def test_version_box(self):
        self.element("Version").click()
        box = self.element("VersionBox")
        self.assertIsNotNone(box.get_attribute("open"))
        self.assertIn("バージョン情報", box.text)
        self.assertIn("version 2005.01.05", box.text)
        box.find_element(By.TAG_NAME, "button").click()
        self.assertIsNone(box.get_attribute("open"))
        self.assertTrue(self.element("Copyright").text.startswith("作成 "))

    def test_tab_walks_the_window_order_with_visible_focus(self):
        self.driver.execute_script("document.getElementById('ReadBack').focus()")
        order = []
        for _ in range(19):
            active = self.driver.switch_to.active_element
            order.append(active.get_attribute("id") or active.get_attribute("name"))
            self.assertNotEqual(
                self.driver.execute_script(
                    "return getComputedStyle(document.activeElement).outlineStyle"), "none",
                order[-1])
            active.send_keys(Keys.TAB)
        self.assertEqual(order, ["ReadBack", "Reset", "Version", "PassCopy", "Password", "Course",
                                 "Tee", "Season", "Weather", "Cup", "WindSpeed", "WindFix"] + CHECKS)

    def test_every_control_has_a_label(self):
        unlabelled = self.driver.execute_script("""
            return [...document.querySelectorAll('select, input')]
                .filter((c) => c.labels.length === 0 || !c.labels[0].textContent.trim())
                .map((c) => c.id || c.name);
        """)
        self.assertEqual(unlabelled, [])


class OnAPhone(PageTest):
    width, height = 360, 740

    def setUp(self):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
        super().setUp()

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
            return [...document.querySelectorAll('button, select:enabled, label.choice')]
                .filter((e) => !e.closest('dialog'))
                .filter((e) => e.getBoundingClientRect().height < 44)
                .map((e) => e.id || e.textContent);
        """)
        self.assertEqual(small, [])
        self.choose("Season", 3)
        self.assertEqual(self.password(), cli_password(DEFAULTS | {"Season": 3}))


class RandomWalk(PageTest):
    """Mouse and keys go straight to Chromium's input (DevTools), at the
    controls' places on screen: the same trusted events a user's make, ten
    times faster than WebDriver's element commands."""

    ACTIONS = 2000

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
        kind = rng.randrange(9)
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
