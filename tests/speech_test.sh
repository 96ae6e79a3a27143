#!/usr/bin/env bash
# Runs a command beside a speech-dispatcher of its own, which writes what it is
# given to a log and speaks nothing aloud: its one module runs a command that
# does nothing, and its sound goes to ALSA's null device.
#
#   speech_test.sh ja COMMAND...     a server with a Japanese voice
#   speech_test.sh en COMMAND...     a server with an English voice only
#   speech_test.sh none COMMAND...   no server, and none may be started
#   speech_test.sh hung COMMAND...   a server that takes connections and never answers
#
# COMMAND gets SPEECHD_ADDRESS and PINWORD_SPEECH_LOG (the server's log).
# The server and the folder go when the command ends, also when it fails.
set -euo pipefail
language=$1
shift

dir=$(mktemp -d)
server=
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap finish EXIT

mkdir -p "$dir/config/speech-dispatcher/modules" "$dir/run" "$dir/log"
chmod 700 "$dir/run"
# Clients would start the user's own server where this one is missing.
echo 'DisableAutoSpawn' >"$dir/config/speech-dispatcher/speechd.conf"
export XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/run
export SPEECHD_ADDRESS=unix_socket:$dir/run/speechd.sock
export PINWORD_SPEECH_LOG=$dir/log/speech-dispatcher.log PINWORD_SPEECH_LANGUAGE=$language

if [ "$language" = hung ]; then
    # As a server stuck on a machine without sound: it listens, and that is all.
    /usr/bin/python3 -c '
import socket, sys
listener = socket.socket(socket.AF_UNIX)
listener.bind(sys.argv[1])
listener.listen()
held = []
while True:
    held.append(listener.accept())
' "$dir/run/speechd.sock" &
    server=$!
    for _ in $(seq 300); do
        [ -S "$dir/run/speechd.sock" ] && break
        sleep 0.1
    done
    [ -S "$dir/run/speechd.sock" ] || { echo "the silent listener did not start" >&2; exit 1; }
elif [ "$language" != none ]; then
    mkdir -p "$dir/server/modules"
    cat >"$dir/server/speechd.conf" <<CONF
LogLevel 5
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "silent" "sd_generic" "silent.conf"
DefaultModule silent
DefaultLanguage "$language"
CONF
    cat >"$dir/server/modules/silent.conf" <<CONF
GenericExecuteSynth "true"
GenericLanguage "$language" "$language" "utf-8"
AddVoice "$language" "FEMALE1" "$language"
CONF
    speech-dispatcher -s -t 0 -C "$dir/server" -c unix_socket -S "$dir/run/speechd.sock" \
        -P "$dir/run/speechd.pid" -l 5 -L "$dir/log" >"$dir/server.out" 2>&1 &
    server=$!
    for _ in $(seq 300); do
        [ -S "$dir/run/speechd.sock" ] && break
        kill -0 "$server" 2>/dev/null || { cat "$dir/server.out" >&2; exit 1; }
        sleep 0.1
    done
    [ -S "$dir/run/speechd.sock" ] || { echo "speech-dispatcher did not start" >&2; exit 1; }
fi

"$@"
