"""Lighthouse 12 against site/ served from 127.0.0.1, with Debian's Chromium:
mobile and desktop presets, median of 3 runs of each category.

Usage: /usr/bin/python3 bench/lighthouse.py [SITE_DIR] [RUNS]
"""
import json
import pathlib
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import browser  # noqa: E402

here = pathlib.Path(__file__).resolve().parent
site = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/site").resolve()
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
lighthouse = here / "lighthouse" / "node_modules" / ".bin" / "lighthouse"
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]

flags = " ".join(flag for flag in browser.FLAGS if flag != "--hide-scrollbars")
scores = {}
with browser.serve(site) as url:
    for preset in ("mobile", "desktop"):
        for run in range(runs):
            with tempfile.TemporaryDirectory() as profile:
                out = pathlib.Path(profile) / "report.json"
                command = [str(lighthouse), url, "--quiet", "--output=json", f"--output-path={out}",
                           f"--only-categories={','.join(CATEGORIES)}",
                           f"--chrome-flags={flags} --user-data-dir={profile}/chromium"]
                if preset == "desktop":
                    command.append("--preset=desktop")
                subprocess.run(command, check=True, env={"CHROME_PATH": "/usr/bin/chromium",
                                                          "PATH": "/usr/bin:/bin"})
                report = json.loads(out.read_text())
            for category in CATEGORIES:
                scores.setdefault((preset, category), []).append(
                    round(report["categories"][category]["score"] * 100))
            failing = [audit["id"] for audit in report["audits"].values()
                       if audit.get("score") is not None and audit["score"] < 1
                       and audit.get("scoreDisplayMode") in ("binary", "numeric")]
            print(f"{preset} run {run + 1}: below full marks: {', '.join(failing) or 'none'}")

print(f"Lighthouse {url} (median of {runs}):")
for (preset, category), values in scores.items():
    print(f"  {preset:8} {category:15} {statistics.median(values):5.0f}   {values}")
