#!/usr/bin/env bash
# Installs, builds and runs every test (ctest starts its own throwaway PostgreSQL cluster, and
# the screens test its own X server: tests/harness/xserver.sh).
#   scripts/test.sh [--sanitize] [ctest arguments]
# --sanitize builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the tests there: any finding (a leak included) fails its test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=(); dir="$here/build"
if [ "${1:-}" = --sanitize ]; then build=(--sanitize); dir="$here/build-asan"; shift; fi
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "${build[@]}"
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
