#!/usr/bin/env bash
# Fetches the C source of nayuki's QR Code generator 1.8.0 for the
# WebAssembly build, from Debian's source package qr-code-generator, and
# checks its SHA-256. The desktop build links Debian's libqrcodegen-dev
# instead; nothing of the library is kept in the repository.
#
# Usage: fetch-qrcodegen.sh DIRECTORY   (leaves DIRECTORY/qrcodegen.c and .h)
set -euo pipefail

dir=$1
tarball=qr-code-generator_1.8.0.orig.tar.gz
sha256=2ec0a4d33d6f521c942eeaf473d42d5fe139abcfa57d2beffe10c5cf7d34ae60

if [ -f "$dir/qrcodegen.c" ] && [ -f "$dir/qrcodegen.h" ]; then
    exit 0
fi

fail() {
    echo "pinword: cannot fetch the QR code library's source for the web page: $1" >&2
    echo "pinword: it comes from Debian's source package qr-code-generator 1.8.0 ($tarball)." >&2
    exit 1
}

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    as_root=(false)
fi

# apt-get source needs a deb-src entry; Debian 12 ships none by default.
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
    "${as_root[@]}" tee /etc/apt/sources.list.d/pinword-deb-src.sources >/dev/null <<'SOURCES' ||
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        fail "a deb-src entry is needed, and neither root nor sudo is available"
    "${as_root[@]}" apt-get update -qq || fail "apt-get update failed"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The package's Debian part may fail to arrive while the original tarball
# does; only the tarball is needed, so it and its sum decide.
(cd "$work" && apt-get source --download-only -qq qr-code-generator >/dev/null 2>&1) || true
[ -f "$work/$tarball" ] || fail "apt-get source did not download $tarball"
echo "$sha256  $work/$tarball" | sha256sum --check --quiet --strict - >/dev/null 2>&1 ||
    fail "$tarball does not have the expected SHA-256 $sha256"

tar -xzf "$work/$tarball" -C "$work"
source_dir=$(find "$work" -mindepth 2 -maxdepth 3 -type f -path '*/c/qrcodegen.c' -printf '%h\n' | head -n 1)
[ -n "$source_dir" ] || fail "$tarball holds no c/qrcodegen.c"
mkdir -p "$dir"
cp "$source_dir/qrcodegen.c" "$source_dir/qrcodegen.h" "$dir/"
