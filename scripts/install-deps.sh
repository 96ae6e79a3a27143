#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing pinword need,
# and only those that are missing. Works as root or through sudo.
set -euo pipefail

packages=(
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-translations-l10n libgl-dev libqrcodegen-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    fonts-ipafont-gothic
    xvfb xauth xdotool imagemagick x11-utils time libxcb1-dev
    clang libclang-rt-14-dev
    help2man desktop-file-utils appstream dpkg-dev file
    emscripten node-acorn chromium chromium-driver python3-selenium
    zbar-tools librsvg2-bin python3-pyatspi dbus-daemon at-spi2-core orca openbox
    speech-dispatcher speech-dispatcher-audio-plugins libao4 gir1.2-gtk-3.0
    # The large view's voice: Qt TextToSpeech (whose CMake files need
    # QmlIntegration), its speech-dispatcher plugin, and the server the tests run.
    qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher
)

# npm installs the page's test tools (axe-core) by their lock files; any
# npm will do, Debian's where there is none.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "pinword: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
