#!/usr/bin/env bash
# Start-up time and peak memory of pinword against a bare Qt window of the same
# size and menu bar, started alternately under Xvfb.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (RUNS of each, at least 10)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-10}

if [ -z "${PINWORD_BENCH_DISPLAY:-}" ]; then
    exec env PINWORD_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs"
fi

# The server may still be coming up when xvfb-run hands over.
until xdotool getmouselocation >/dev/null 2>&1; do sleep 0.05; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One start: nanoseconds from launch until the window is mapped, then the
# process's peak resident memory in KiB.
measure() {
    local program=$1 title=$2 start shown pid
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/rss" "$program" >"$work/log" 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || return 1
        # Polling flat out fills the server's connection queue, and then the
        # program itself cannot connect.
        sleep 0.005
    done
    shown=$(date +%s%N)
    sleep 0.5
    pkill -TERM -P "$pid" || true
    wait "$pid" 2>/dev/null || true
    echo "$(( (shown - start) / 1000 )) $(tail -n 1 "$work/rss")"
}

# Now and then Xvfb refuses a connection; such a start is tried again.
start_once() {
    for _ in 1 2 3; do
        measure "$@" && return 0
    done
    echo "$1 did not start:" >&2
    cat "$work/log" >&2
    exit 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A first start of each warms the caches; it is not counted.
start_once "$build/app/pinword" "生成支援ツール" >/dev/null
start_once "$build/bench/bare_window" "bare window" >/dev/null
for _ in $(seq "$runs"); do
    start_once "$build/app/pinword" "生成支援ツール" >>"$work/pinword"
    start_once "$build/bench/bare_window" "bare window" >>"$work/bare"
done

p_time=$(cut -d' ' -f1 "$work/pinword" | median)
b_time=$(cut -d' ' -f1 "$work/bare" | median)
p_rss=$(cut -d' ' -f2 "$work/pinword" | median)
b_rss=$(cut -d' ' -f2 "$work/bare" | median)
printf '%-12s %14s %16s\n' "" "start-up (ms)" "peak RSS (KiB)"
printf '%-12s %14.1f %16s\n' pinword "$(echo "$p_time / 1000" | bc -l)" "$p_rss"
printf '%-12s %14.1f %16s\n' bare "$(echo "$b_time / 1000" | bc -l)" "$b_rss"
printf '%-12s %14.3f %16.3f\n' "pinword/bare" "$(echo "$p_time / $b_time" | bc -l)" \
    "$(echo "$p_rss / $b_rss" | bc -l)"
echo "($runs starts of each, medians; goals: start-up and memory <= 1.10)"
