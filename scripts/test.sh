#!/usr/bin/env bash
# Installs, builds and runs every test (ctest starts its own throwaway PostgreSQL cluster).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
cd "$here/build"
ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
