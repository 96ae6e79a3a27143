#!/usr/bin/env bash
# Runs a command on a private X server with a private D-Bus session and the
# AT-SPI accessibility bus, as a screen reader's desktop has them, so that
# Qt's accessibility is active. Usage: with_atspi.sh COMMAND [ARGUMENTS...]
set -euo pipefail
if [ -z "${PINWORD_ATSPI_INSIDE:-}" ]; then
    export PINWORD_ATSPI_INSIDE=1
    exec bash "$(dirname "$0")/../with_x_server.sh" dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher 2>/dev/null || true' EXIT
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PINWORD_EXPECT_ACCESSIBILITY=1
"$@"
