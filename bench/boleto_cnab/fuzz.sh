#!/bin/sh
# Builds the libFuzzer target over the return readers with clang (address sanitizer, leak
# detection) in a build folder of its own and runs it for a bounded time, starting from the
# seed corpus kept in tests/boleto_cnab/fuzz/corpus. The seeds are copied: new inputs the
# fuzzer finds stay in the work folder, not in the repository.
#
#   bench/boleto_cnab/fuzz.sh [seconds]      (default 60)
#
# Exit status 0 when the run ends without a crash, a hang (10 s per input) or a leak.
set -eu

seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${TAVRE_FUZZ_BUILD:-$root/build-fuzz}
work=$build/fuzz-work

command -v clang++ >/dev/null || { echo "clang++ is needed (Debian package clang)" >&2; exit 2; }

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DTAVRE_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" >/dev/null
cmake --build "$build" -j4 --target fuzz_boleto_return

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp "$root"/tests/boleto_cnab/fuzz/corpus/* "$work/corpus/"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export TZ=America/Sao_Paulo
"$build/bin/fuzz_boleto_return" "$work/corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1
echo "fuzzing ended without findings after $seconds s; corpus in $work/corpus"
