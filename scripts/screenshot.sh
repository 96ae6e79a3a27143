#!/usr/bin/env bash
# Opens pinword under a private X server and saves a screenshot of its window.
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUTPUT.png]
set -euo pipefail
build=${1:-build}
output=${2:-docs/screenshot.png}
mkdir -p "$(dirname "$output")"
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    "$1"/app/pinword & pid=$!
    for _ in $(seq 50); do
        id=$(xdotool search --name "生成支援ツール" 2>/dev/null | head -1) && [ -n "$id" ] && break
        sleep 0.1
    done
    sleep 0.5
    import -window "$id" "$2"
    kill $pid
' _ "$build" "$output"
echo "$output"
