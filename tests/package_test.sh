#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get, uses what it installed,
# removes it and checks that none of its files are left.
# Usage: tests/package_test.sh BUILD_DIR. Exit status 77 means skipped.
set -euo pipefail
build=$(cd "$1" && pwd)
caption="ＢＲＡＭＢＬＥ「オリジナル全国大会参加パスワード」生成支援ツール"

skip() {
    echo "SKIPPED: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
if dpkg-query -W -f='${Status}' pinword 2>/dev/null | grep -q 'install ok installed'; then
    skip "a pinword package is already installed here; it is left alone"
fi

work=$(mktemp -d)
installed=false
cleanup() {
    if $installed; then
        apt-get remove --purge -y pinword >>"$work/apt.log" 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*"
    exit 1
}

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pinword_*.deb)
echo "package: $(basename "$deb")"
echo "depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no dependency found by dpkg-shlibdeps"
dpkg-deb -f "$deb" Depends | grep -q 'fonts-ipafont-gothic' || fail "no Japanese font dependency"

DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log"
    fail "apt-get install"
}
installed=true
mapfile -t files < <(dpkg -L pinword)

[ "$(/usr/bin/pinword-cli --version)" = "pinword-cli 0.00.0025" ] || fail "pinword-cli --version"
[ "$(/usr/bin/pinword-cli)" = "すしあう　ひうきに　うさより　すいつか" ] || fail "default password"
desktop-file-validate /usr/share/applications/pinword.desktop || fail "desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/org.pinword.Pinword.metainfo.xml >/dev/null ||
    fail "AppStream metadata"
for size in 32 48 64 128 256; do
    [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/pinword.png" ] || fail "icon ${size}"
done
man -l /usr/share/man/man1/pinword-cli.1* 2>/dev/null | grep -q "decode" || fail "manual page"

# The installed window, found by its caption on the shared X session.
shown=$(
    /usr/bin/pinword 2>/dev/null & pid=$!
    for _ in $(seq 600); do
        kill -0 $pid 2>/dev/null || break
        id=$(xdotool search --all --onlyvisible --pid $pid --name "生成支援ツール" 2>/dev/null | head -1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] && xdotool getwindowname "$id"
    { kill $pid && wait $pid; } 2>/dev/null
    true
)
[ "$shown" = "$caption" ] || fail "installed window not found by its caption (got \"$shown\")"

apt-get remove --purge -y pinword >>"$work/apt.log" 2>&1 || fail "apt-get remove"
installed=false
dpkg-query -W -f='${Status}' pinword 2>/dev/null | grep -q 'install ok installed' && fail "still installed"
left=0
for path in "${files[@]}"; do
    if [ ! -d "$path" ] && [ -e "$path" ]; then
        echo "left behind: $path"
        left=1
    fi
done
[ $left -eq 0 ] || fail "files left after removal"
echo "PASSED: installed, used and removed ${#files[@]} paths"
