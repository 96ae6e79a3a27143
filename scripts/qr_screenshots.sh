#!/usr/bin/env bash
# Opens pinword under a private X server, shows its QR code view and saves
# a screenshot of it, then saves the tournament's picture through the menu.
# Usage: scripts/qr_screenshots.sh [BUILD_DIR] [QR_VIEW.png] [CARD.png]
set -euo pipefail
build=${1:-build}
view=$(realpath -m "${2:-docs/qr-view.png}")
card=$(realpath -m "${3:-docs/card.png}")
mkdir -p "$(dirname "$view")" "$(dirname "$card")"
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    wait_for() {
        for _ in $(seq 100); do
            id=$(xdotool search --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && return 0
            sleep 0.1
        done
        return 1
    }
    "$1"/app/pinword & pid=$!
    wait_for "生成支援ツール"; main=$id
    # Autumn, cup pattern 5, rough: a password whose first character the game shows.
    xdotool windowfocus --sync "$main"
    xdotool key ctrl+k
    wait_for "^QRコード$"
    sleep 0.5
    import -window "$id" "$2"
    xdotool key --window "$id" Escape
    sleep 0.3
    xdotool windowfocus --sync "$main"
    xdotool key ctrl+s
    wait_for "画像で保存"
    sleep 0.5
    xdotool type --delay 20 "$3"
    xdotool key Return
    for _ in $(seq 50); do [ -s "$3" ] && break; sleep 0.1; done
    kill $pid
' _ "$build" "$view" "$card"
echo "$view"
echo "$card"
