#!/usr/bin/env bash
# The window's QR code view as a phone sees it on the screen: pinword on a
# private X server, Ctrl+K, a screenshot of the view, read by zbarimg. It
# must carry exactly the announcement pinword-cli writes for the same rules
# (this build knows no page address).
# Usage: qr_screen_test.sh PINWORD PINWORD_CLI
set -euo pipefail
if [ -z "${PINWORD_QR_INSIDE:-}" ]; then
    export PINWORD_QR_INSIDE=1
    exec bash "$(dirname "$0")/with_x_server.sh" "$0" "$@"
fi
pinword=$1
cli=$2
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
"$pinword" & pid=$!

# Waits, up to a minute, for a window whose title matches; prints its id.
window() {
    for _ in $(seq 600); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    echo "no window \"$1\"" >&2
    return 1
}

main=$(window "生成支援ツール")
xdotool windowfocus --sync "$main"
xdotool key ctrl+k
view=$(window "^QRコード$")
expected=$("$cli" announce)
# The view is read as soon as it is drawn whole.
for _ in $(seq 100); do
    import -window "$view" "$work/view.png" 2>/dev/null || true
    scanned=$(zbarimg --raw -q "$work/view.png" 2>/dev/null || true)
    [ "$scanned" = "$expected" ] && exit 0
    sleep 0.1
done
echo "the QR view reads as:"
echo "$scanned"
echo "expected:"
echo "$expected"
exit 1
