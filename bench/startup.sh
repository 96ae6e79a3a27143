#!/usr/bin/env bash
# Start-up time and peak memory of pinword against a bare Qt window of the same
# size and menu bar, started alternately under Xvfb.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (RUNS starts of each, 10 if not given)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-10}

if [ -z "${PINWORD_BENCH_DISPLAY:-}" ]; then
    exec env PINWORD_BENCH_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs"
fi

# The server may still be coming up when xvfb-run hands over.
for _ in $(seq 100); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.05
done
xdotool getmouselocation >/dev/null 2>&1 || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One start: microseconds from launch until the window is mapped, then the
# process's peak resident memory in KiB. Now and then Xvfb refuses a
# connection, so a failed start is tried again, up to three times.
start_once() {
    local title=$1 program=$2
    for _ in 1 2 3; do
        "$build/bench/map_time" "$title" "$program" 2>"$work/log" && return 0
    done
    echo "$program did not start:" >&2
    cat "$work/log" >&2
    exit 1
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A first start of each warms the caches; it is not counted.
start_once "生成支援ツール" "$build/app/pinword" >/dev/null
start_once "bare window" "$build/bench/bare_window" >/dev/null
for _ in $(seq "$runs"); do
    start_once "生成支援ツール" "$build/app/pinword" >>"$work/pinword"
    start_once "bare window" "$build/bench/bare_window" >>"$work/bare"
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
