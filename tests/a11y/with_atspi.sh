#!/usr/bin/env bash
# Runs a command with Qt's accessibility on, as under a screen reader: on the
# shared X session (tests/x_session.sh run), whose D-Bus session has the
# AT-SPI bus. Usage: with_atspi.sh COMMAND [ARGUMENTS...]
set -euo pipefail
: "${DISPLAY:?run on the X session: x_session.sh run DIR with_atspi.sh ...}"
: "${DBUS_SESSION_BUS_ADDRESS:?no D-Bus session}"
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PINWORD_EXPECT_ACCESSIBILITY=1
exec "$@"
