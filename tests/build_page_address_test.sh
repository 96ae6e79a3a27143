#!/usr/bin/env bash
# A build whose page address would put a wrong link into every code stops
# with a message: the engine is compiled against build settings that name
# such an address, and must refuse; against a good one it must compile.
# Usage: build_page_address_test.sh CXX SOURCE_DIR BUILD_SETTINGS_H QRCODEGEN_INCLUDE
set -euo pipefail
cxx=$1 source=$2 settings=$3 qrcodegen=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
compile() {
    mkdir -p "$work/$1"
    sed "s|^#define PINWORD_PAGE_URL .*|#define PINWORD_PAGE_URL u\"$2\"|" "$settings" >"$work/$1/build_settings.h"
    "$cxx" -std=c++20 -fsyntax-only -I"$work/$1" -I"$source" -I"$qrcodegen" \
        "$source/engine/tournament.cpp" 2>"$work/$1/errors"
}
status=0
for address in 'https://example.org/p/' 'HTTPS://EXAMPLE.ORG/' ''; do
    compile good "$address" || { echo "refused a good address \"$address\":"; cat "$work/good/errors"; status=1; }
done
for address in 'https://' 'ftp://example.org/' 'https://exa mple.org/' 'https://example.org/\\n' 'https://example.org/\\u202E'; do
    if compile bad "$address"; then
        echo "took the address \"$address\""
        status=1
    elif ! grep -q 'PINWORD_PAGE_URL must be an http' "$work/bad/errors"; then
        echo "refused \"$address\" without saying why:"
        cat "$work/bad/errors"
        status=1
    fi
done
exit $status
