#!/usr/bin/env bash
# Fetches the C source of nayuki's QR Code generator for the WebAssembly
# build from Debian's source package qr-code-generator, the very version of
# the installed libqrcodegen-dev that the desktop build links, and checks its
# SHA-256. Nothing of the library is kept in the repository.
#
# apt runs on a source list and index of its own in a temporary folder, made
# from the Debian archives the host already uses (its release, whatever that
# is): the host's apt setup is neither read for deb-src nor changed, and no
# root is needed.
#
# Usage: fetch-qrcodegen.sh DIRECTORY   (leaves DIRECTORY/qrcodegen.c and .h)
set -euo pipefail

dir=$1
# The upstream releases whose original tarball this script knows.
declare -A sha256=(
    [1.8.0]=2ec0a4d33d6f521c942eeaf473d42d5fe139abcfa57d2beffe10c5cf7d34ae60
)

fail() {
    echo "pinword: cannot fetch the QR code library's source for the web page: $1" >&2
    exit 1
}

version=$(dpkg-query -W -f='${source:Version}' libqrcodegen-dev 2>/dev/null) ||
    fail "libqrcodegen-dev is not installed (make installs it)"
# 1.8.0-1.1 is upstream 1.8.0; an epoch is not part of a file name.
upstream=${version#*:}
upstream=${upstream%-*}
tarball=qr-code-generator_${upstream}.orig.tar.gz
[ -n "${sha256[$upstream]:-}" ] ||
    fail "libqrcodegen-dev is $version; this script knows the SHA-256 of ${!sha256[*]} only"

if [ -f "$dir/qrcodegen.c" ] && [ -f "$dir/qrcodegen.h" ] &&
    [ "$(cat "$dir/debian-version.txt" 2>/dev/null)" = "$version" ]; then
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pinword-qrcodegen-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/parts"
# deb-src for each Debian archive the host installs from.
apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Created-By: Packages' 'Origin: Debian' | sort -u |
    while read -r uri release component; do
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $release $component"
    done >"$work/sources.list"
[ -s "$work/sources.list" ] || fail "apt knows no Debian archive to take the source from"
apt_options=(
    -o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/parts"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache"
    -o "Dir::State::Status=/var/lib/dpkg/status" -o "Debug::NoLocking=true"
)
apt-get "${apt_options[@]}" update -qq >"$work/update.log" 2>&1 ||
    { cat "$work/update.log" >&2; fail "apt-get update of the source index failed"; }
# The package's Debian part may fail to arrive while the original tarball
# does; only the tarball is needed, so it and its sum decide.
(cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq \
    "qr-code-generator=$version" >/dev/null 2>&1) || true
[ -f "$work/$tarball" ] || fail "apt-get source did not download $tarball of qr-code-generator $version"
echo "${sha256[$upstream]}  $work/$tarball" | sha256sum --check --quiet --strict - >/dev/null 2>&1 ||
    fail "$tarball does not have the expected SHA-256 ${sha256[$upstream]}"

tar -xzf "$work/$tarball" -C "$work"
source_dir=$(find "$work" -mindepth 2 -maxdepth 3 -type f -path '*/c/qrcodegen.c' -printf '%h\n' | head -n 1)
[ -n "$source_dir" ] || fail "$tarball holds no c/qrcodegen.c"
mkdir -p "$dir"
cp "$source_dir/qrcodegen.c" "$source_dir/qrcodegen.h" "$dir/"
echo "$version" >"$dir/debian-version.txt"
