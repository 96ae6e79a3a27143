"""Headless Chromium through Debian's chromedriver, for the page's tests and
benchmarks, and a static server on 127.0.0.1 for the hosted copy."""
import contextlib
import functools
import http.server
import os
import pathlib
import shutil
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

# Without the networking flags Chromium keeps calling out, and this machine's
# closed network refuses it.
FLAGS = [
    "--headless=new",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-dev-shm-usage",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--hide-scrollbars",
]


def start(width=1024, height=800):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in FLAGS:
        options.add_argument(flag)
    options.add_argument(f"--window-size={width},{height}")
    # The profile, and the temporary files Chromium and chromedriver make
    # (org.chromium.Chromium.*, which they leave behind), in one folder that
    # goes with the browser.
    folder = pathlib.Path(tempfile.mkdtemp(prefix="pinword-chromium-"))
    (folder / "tmp").mkdir()
    options.add_argument(f"--user-data-dir={folder / 'profile'}")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    service = Service("/usr/bin/chromedriver", env=os.environ | {"TMPDIR": str(folder / "tmp")})
    try:
        driver = webdriver.Chrome(service=service, options=options)
    except BaseException:
        shutil.rmtree(folder, ignore_errors=True)
        raise
    quit_browser = driver.quit

    def quit_and_remove_profile():
        try:
            quit_browser()
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    driver.quit = quit_and_remove_profile
    return driver


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serve(directory):
    """Serves a directory from 127.0.0.1 on a free port, as any static host
    would; yields its address and stops when the block ends."""
    handler = functools.partial(_QuietHandler, directory=str(directory))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()
