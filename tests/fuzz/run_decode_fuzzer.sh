#!/usr/bin/env bash
# Runs the decoder fuzzer from the checked-in seeds for a bounded number of
# inputs. The inputs it finds on the way go to a folder of its own that is
# removed afterwards, so that every run starts from the same place and takes
# as long. A crashing input is written to the working folder, to replay.
# Usage: run_decode_fuzzer.sh FUZZER SEEDS [LIBFUZZER OPTIONS...]
set -euo pipefail
fuzzer=$1 seeds=$2
shift 2
found=$(mktemp -d "${TMPDIR:-/tmp}/pinword-fuzz-XXXXXX")
trap 'rm -rf "$found"' EXIT
"$fuzzer" "$@" "$found" "$seeds"
