#!/usr/bin/env bash
# From a step's key in the large view to the speech server receiving its kana:
# median and worst of 50 steps, beside a silent server of the bench's own.
# Usage: bench/speech_step.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
exec env QT_QPA_PLATFORM=offscreen bash "$here/../tests/speech_test.sh" ja "$build/bench/speech_step"
