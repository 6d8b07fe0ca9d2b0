#!/usr/bin/env bash
# Configures and builds into build/ (Ninja); with --sanitize into build-asan/, everything under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/build"; opts=()
if [ "${1:-}" = --sanitize ]; then dir="$here/build-asan"; opts=(-DTAVRE_SANITIZE=ON); fi
cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${opts[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
