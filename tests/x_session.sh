#!/usr/bin/env bash
# One X server for every test that needs a display, with a D-Bus session and
# the AT-SPI accessibility bus as a screen reader's desktop has them: CTest
# starts it before those tests (fixture setup) and stops it after them
# (fixture cleanup).
#
#   x_session.sh start DIR            starts it; DIR/env then holds its addresses
#   x_session.sh stop DIR             ends all of it and waits until it is gone
#   x_session.sh run DIR COMMAND...   runs COMMAND with those addresses
#
# Xvfb runs with -noreset: without it, the server resets whenever its last
# client leaves, and drops a client that connects meanwhile.
set -euo pipefail
action=$1 dir=$2
shift 2

# Waits up to a minute for a file to have content, while a process lives.
wait_for() {
    local file=$1 pid=$2 what=$3
    for _ in $(seq 600); do
        [ -s "$file" ] && return 0
        kill -0 "$pid" 2>/dev/null || { echo "$what did not start" >&2; return 1; }
        sleep 0.1
    done
    echo "$what did not get ready" >&2
    return 1
}

case $action in
start)
    bash "$0" stop "$dir"  # what an interrupted run left
    mkdir -p "$dir"
    # A session of its own, so that stopping it ends every process it started.
    setsid bash "$0" serve "$dir" </dev/null >"$dir/log" 2>&1 &
    echo $! >"$dir/group"
    if ! wait_for "$dir/env" "$(cat "$dir/group")" "the X session"; then
        cat "$dir/log" >&2
        bash "$0" stop "$dir"
        exit 1
    fi
    cat "$dir/env"
    ;;
serve)
    Xvfb -displayfd 3 -noreset -screen 0 1280x900x24 -nolisten tcp 3>"$dir/display" &
    wait_for "$dir/display" $! Xvfb
    export DISPLAY=":$(head -n 1 "$dir/display")"
    dbus-daemon --session --nofork --print-address=3 3>"$dir/bus" &
    wait_for "$dir/bus" $! dbus-daemon
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus")
    export DBUS_SESSION_BUS_ADDRESS
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    # Ready once the accessibility bus has its address on the root window;
    # without it no screen reader hears anything, so the session fails.
    for _ in $(seq 600); do
        xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix: && break
        kill -0 "$launcher" 2>/dev/null || { echo "the AT-SPI bus did not start" >&2; exit 1; }
        sleep 0.1
    done
    xprop -root AT_SPI_BUS 2>/dev/null | grep -q unix: ||
        { echo "the AT-SPI bus did not get ready" >&2; exit 1; }
    printf 'export DISPLAY=%q DBUS_SESSION_BUS_ADDRESS=%q\n' "$DISPLAY" \
        "$DBUS_SESSION_BUS_ADDRESS" >"$dir/env.new"
    mv "$dir/env.new" "$dir/env"
    wait
    ;;
stop)
    [ -f "$dir/group" ] || exit 0
    group=$(cat "$dir/group")
    kill -TERM -- "-$group" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 -- "-$group" 2>/dev/null || { rm -rf "$dir"; exit 0; }
        sleep 0.1
    done
    kill -KILL -- "-$group" 2>/dev/null || true
    while kill -0 -- "-$group" 2>/dev/null; do sleep 0.1; done
    rm -rf "$dir"
    ;;
run)
    [ -f "$dir/env" ] || { echo "no X session in $dir: run the x_session fixture first" >&2; exit 1; }
    # shellcheck disable=SC1091
    source "$dir/env"
    exec "$@"
    ;;
*)
    echo "usage: x_session.sh start|stop|run DIR [COMMAND...]" >&2
    exit 2
    ;;
esac
