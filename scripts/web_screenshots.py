"""Screenshots of pinword.html in headless Chromium: desktop and phone width,
light and dark, and the large view on a phone.

Usage: /usr/bin/python3 scripts/web_screenshots.py [PAGE] [OUTPUT_DIR]
"""
import base64
import pathlib
import sys

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402

page = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/pinword.html").resolve()
out = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "docs")
out.mkdir(parents=True, exist_ok=True)

SHOTS = [
    # name, width, phone, colour scheme, what to do first, whole page
    ("web-desktop.png", 1280, False, "light", None, True),
    ("web-640.png", 640, False, "light", None, True),
    ("web-desktop-dark.png", 1100, False, "dark", None, True),
    ("web-phone.png", 360, True, "light", None, True),
    ("web-phone-dark.png", 360, True, "dark", None, True),
    ("web-phone-320.png", 320, True, "light", "document.getElementById('More').click()", True),
    ("web-big-phone.png", 360, True, "dark", "document.getElementById('Big').click()", False),
]

driver = browser.start()
try:
    for name, width, phone, scheme, action, whole in SHOTS:
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": scheme}]})
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": 740, "deviceScaleFactor": 1, "mobile": phone})
        driver.get("about:blank")
        driver.get(page.as_uri() + "#p=ましあひ-ひうきな-うさしふ-すらつか")
        WebDriverWait(driver, 10).until(
            lambda d: d.execute_script("return document.documentElement.dataset.engine") == "ready")
        if action:
            driver.execute_script(action)
        height = driver.execute_script("return document.documentElement.scrollHeight") if whole else 740
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": phone})
        shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        (out / name).write_bytes(base64.b64decode(shot["data"]))
        print(out / name)
finally:
    driver.quit()
