#!/usr/bin/env bash
# Every pinword-cli command fails, with one line on stderr, when its output
# cannot be written: a full disk, or a closed stdout.
set -uo pipefail
cli=$1
failures=0
for command in "" "announce" "decode すしあう　ひうきに　うさより　すいつか" \
               "check すしあう　ひうきに　うさより　すいつか" "--help" "--version" "--json"; do
    for target in full closed; do
        err=$(mktemp)
        if [ "$target" = full ]; then
            $cli $command >/dev/full 2>"$err"
        else
            $cli $command >&- 2>"$err"
        fi
        status=$?
        lines=$(wc -l <"$err")
        if [ "$status" -eq 0 ] || [ "$lines" -ne 1 ]; then
            echo "pinword-cli $command > $target: status $status, stderr: $(cat "$err")"
            failures=$((failures + 1))
        fi
        rm -f "$err"
    done
done
exit $((failures > 0))
