"""Start-up on a slow phone: Chromium with its CPU throttled 4x and a 360x740
viewport. For pinword.html, the time from navigation start until the engine
has shown its first password (performance mark 'password-shown'); against the
same page with its scripts removed, until its load event. The page is loaded
plain and as a tournament link ("#p=" with a spring password, so a message
box follows), when the mark is the link's own password. One browser, loads
alternating, medians. Prints the page's size too.

Usage: /usr/bin/python3 bench/web_startup.py [PAGE] [ROUNDS]
"""
import pathlib
import re
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402

page = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/pinword.html").resolve()
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15

folder = pathlib.Path(tempfile.mkdtemp(prefix="pinword-bench-"))
bare = folder / "pinword-without-scripts.html"
bare.write_text(re.sub(r"<script\b.*?</script>", "", page.read_text(encoding="utf-8"), flags=re.S),
                encoding="utf-8")

# A spring tournament on course 3, as `pinword-cli link --season spring --course 3` writes it.
LINK = "#p=?shiatsu-hiukini-usayofu-suitsuka&s=spring"

SHOWN = """
const done = arguments[arguments.length - 1];
const scripted = arguments[0];
(function wait() {
  const mark = performance.getEntriesByName('password-shown')[0];
  const load = performance.getEntriesByType('navigation')[0];
  if (scripted && mark) done(mark.startTime);
  else if (!scripted && load && load.loadEventEnd > 0) done(load.loadEventEnd);
  else setTimeout(wait, 5);
})();
"""

driver = None
times = {"pinword": [], "link": [], "bare": []}
try:
    driver = browser.start(360, 740)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
    for round_ in range(rounds + 2):
        for name, address, scripted in (("pinword", page.as_uri(), True),
                                        ("link", page.as_uri() + LINK, True),
                                        ("bare", bare.as_uri(), False)):
            driver.get("about:blank")
            driver.get(address)
            shown = driver.execute_async_script(SHOWN, scripted)
            if round_ >= 2:  # the first loads warm the browser's caches
                times[name].append(shown)
finally:
    if driver is not None:
        driver.quit()
    shutil.rmtree(folder, ignore_errors=True)

full, link = statistics.median(times["pinword"]), statistics.median(times["link"])
plain = statistics.median(times["bare"])
print(f"page size: {page.stat().st_size} bytes")
print(f"start-up at 4x CPU throttling, 360x740 (median of {rounds}):")
print(f"  pinword.html, first password shown  {full:7.1f} ms")
print(f"  as a link, the link's password shown {link:7.1f} ms")
print(f"  without its scripts, load event     {plain:7.1f} ms")
print(f"  ratio, first password               {full / plain:7.2f}")
print(f"  ratio, link                         {link / plain:7.2f}")
