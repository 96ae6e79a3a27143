"""Time from navigation start to the default password on screen, for
pinword.html against the same page with its scripts removed, in one
Chromium run. Prints the medians and the page's size.

Usage: /usr/bin/python3 bench/web_startup.py [PAGE] [ROUNDS]
"""
import pathlib
import re
import statistics
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402

page = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/pinword.html").resolve()
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30

bare = pathlib.Path(tempfile.mkdtemp()) / "pinword-without-scripts.html"
bare.write_text(re.sub(r"<script\b.*?</script>", "", page.read_text(encoding="utf-8"), flags=re.S),
                encoding="utf-8")

# The password is on screen at the first contentful paint, and, with the
# scripts, once the engine has composed it too.
SHOWN = """
const done = arguments[arguments.length - 1];
const paint = () => performance.getEntriesByName('first-contentful-paint')[0];
const composed = () => document.documentElement.dataset.engine !== undefined || !arguments[0]
    ? (performance.getEntriesByName('password-shown')[0]?.startTime ?? 0) : null;
(function wait() {
  const fcp = paint(), mark = composed();
  if (fcp && mark !== null) done(Math.max(fcp.startTime, mark));
  else setTimeout(wait, 5);
})();
"""

driver = browser.start()
times = {"pinword": [], "bare": []}
try:
    for round_ in range(rounds + 2):
        for name, path, scripted in (("pinword", page, True), ("bare", bare, False)):
            driver.get(path.as_uri())
            shown = driver.execute_async_script(SHOWN, scripted)
            if round_ >= 2:  # the first loads warm the browser's caches
                times[name].append(shown)
finally:
    driver.quit()

full, plain = statistics.median(times["pinword"]), statistics.median(times["bare"])
print(f"page size: {page.stat().st_size} bytes")
print(f"default password on screen (median of {rounds}):")
print(f"  pinword.html          {full:7.1f} ms")
print(f"  without its scripts   {plain:7.1f} ms")
print(f"  ratio                 {full / plain:7.2f}")
