#!/usr/bin/env bash
# The window's QR code view as a phone sees it on the screen: pinword on the
# shared X session (tests/x_session.sh run), Ctrl+K, a screenshot of the
# view, read by zbarimg. It must carry exactly the announcement pinword-cli
# writes for the same rules (this build knows no page address).
# Usage: qr_screen_test.sh PINWORD PINWORD_CLI
set -euo pipefail
: "${DISPLAY:?run on the X session: x_session.sh run DIR qr_screen_test.sh ...}"
pinword=$1
cli=$2
work=$(mktemp -d)
trap '{ kill $pid && wait $pid; } 2>/dev/null || true; rm -rf "$work"' EXIT
"$pinword" & pid=$!

# Fails at once where pinword has ended.
running() {
    kill -0 $pid 2>/dev/null && return 0
    echo "pinword ended early" >&2
    exit 1
}

# Waits, up to a minute, for a window of pinword's whose title matches;
# prints its id.
window() {
    for _ in $(seq 600); do
        running
        id=$(xdotool search --all --pid $pid --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ] && { echo "$id"; return 0; }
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
for _ in $(seq 600); do
    running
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
