#!/usr/bin/env bash
# Runs a command on a private X server: Xvfb picks a free display itself and
# names it once it accepts clients, so nothing starts before it is ready and
# two runs never share a display. Usage: with_x_server.sh COMMAND [ARGUMENTS...]
set -euo pipefail
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$ready" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 600); do
    [ -s "$ready" ] && break
    kill -0 $server 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$ready" ] || { echo "Xvfb did not get ready" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$ready")"
"$@"
