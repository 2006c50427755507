#!/usr/bin/env bash
# Sets up, builds and runs every test: a normal build, then a clang build with
# the address and undefined-behaviour sanitizers (which also runs the fuzz target briefly).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

# The tests create JUCE windows and message loops: give them a display when there is none.
run() {
    if [ -z "${DISPLAY:-}" ]; then xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; else "$@"; fi
}
jobs=$(nproc)
start=$SECONDS

echo "== normal build"
bash tools/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run ctest --test-dir build --output-on-failure -j "$jobs"

echo "== address and undefined-behaviour sanitizers"
bash tools/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTAMSEL_SANITIZE=address,undefined -DTAMSEL_FUZZ=ON -DTAMSEL_BUILD_APP=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== all tests passed in $((SECONDS - start)) s"
