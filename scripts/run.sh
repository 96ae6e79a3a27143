#!/usr/bin/env bash
# Starts the window, or says in one line why it cannot.
set -euo pipefail
build=${1:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "pinword needs a display to open its window (without one, try: xvfb-run make run)" >&2
    exit 1
fi
exec "$build/app/pinword"
