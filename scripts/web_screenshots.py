"""Screenshots of pinword.html in headless Chromium, at desktop and at phone width.

Usage: /usr/bin/python3 scripts/web_screenshots.py [PAGE] [OUTPUT_DIR]
"""
import base64
import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402

page = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/pinword.html").resolve()
out = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "docs")
out.mkdir(parents=True, exist_ok=True)

driver = browser.start()
try:
    for name, width, mobile in (("web-desktop.png", 820, False), ("web-phone.png", 360, True)):
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": 700, "deviceScaleFactor": 1, "mobile": mobile})
        driver.get(page.as_uri())
        while driver.execute_script("return document.documentElement.dataset.engine") != "ready":
            time.sleep(0.02)
        height = driver.execute_script("return document.documentElement.scrollHeight")
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile})
        shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        (out / name).write_bytes(base64.b64decode(shot["data"]))
        print(out / name)
finally:
    driver.quit()
