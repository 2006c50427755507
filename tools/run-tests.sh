#!/usr/bin/env bash
# Sets up, builds and runs every test: a normal build, a clang build with the address and
# undefined-behaviour sanitizers (which also runs the fuzz target briefly), and a clang build
# with the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

# The tests create JUCE windows and message loops: give them a display when there is none.
run() {
    if [ -z "${DISPLAY:-}" ]; then xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; else "$@"; fi
}
jobs=$(nproc)
start=$SECONDS
# The tests' waits for work they do not measure (setting up, earlier downloads) grow by this
# factor; the sanitizers slow that work down, the thread sanitizer most.
asan_time_scale=3
tsan_time_scale=5

echo "== normal build"
bash tools/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
run ctest --test-dir build --output-on-failure -j "$jobs"

echo "== editor snapshots: main panel (generated instrument) and download page (no data)"
snap=build/snapshots
rm -rf "$snap" && mkdir -p "$snap/instrument" "$snap/empty" "$snap/home"
build/tools/tamsel_generate --tiny --output "$snap/instrument" > /dev/null
# Consent recorded where each processor looks for it, so the pages under test are not covered.
touch "$snap/instrument/telemetry_accepted.png"
default_folder=$(HOME="$PWD/$snap/home" build/tools/tamsel_generate --print-default-folder)
mkdir -p "$default_folder" && touch "$default_folder/telemetry_accepted.png"
HOME="$PWD/$snap/home" run build/tools/tamsel_editor_snapshot --samples "$snap/instrument" --out "$snap/main-panel.png"
HOME="$PWD/$snap/home" run build/tools/tamsel_editor_snapshot --samples "$snap/empty" --out "$snap/download-page.png"
python3 tools/check-snapshot.py "$snap/main-panel.png" 1250 550
python3 tools/check-snapshot.py "$snap/download-page.png" 1250 550

echo "== address and undefined-behaviour sanitizers"
bash tools/build.sh build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTAMSEL_SANITIZE=address,undefined -DTAMSEL_FUZZ=ON -DTAMSEL_BUILD_APP=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
TAMSEL_TEST_TIME_SCALE=$asan_time_scale run ctest --test-dir build-asan --output-on-failure -j "$jobs"

# fuzz TARGET SEEDS FOLDER [libFuzzer options...]: runs build-asan's fuzz target for 30 s from a
# copy of the seeds, so that the run's finds stay out of the checkout; a find fails the run.
fuzz() {
    local target=$1 seeds=$2 dir=$3
    shift 3
    rm -rf "$dir" && mkdir -p "$dir/corpus" "$dir/artifacts"
    cp "$seeds"/* "$dir/corpus/"
    "build-asan/tests/fuzz/$target" -max_total_time=30 -rss_limit_mb=2048 -malloc_limit_mb=256 \
        -print_final_stats=1 "$@" -artifact_prefix="$dir/artifacts/" "$dir/corpus" > "$dir/log" 2>&1 \
        || { cat "$dir/log"; echo "fuzzing found a fault; the input is in $dir/artifacts"; exit 1; }
    tail -n 12 "$dir/log"
}

echo "== fuzzing the data-file readers for 30 s"
fuzz tamsel_fuzz_data_files tests/fuzz/corpus build-asan/fuzz -max_len=16384 -dict=tests/fuzz/data_files.dict

echo "== fuzzing the stored state, settings text and window position for 30 s"
# The processor is built once, in a home folder of the run's own.
fuzz tamsel_fuzz_stored_state tests/fuzz/stored-state-corpus build-asan/fuzz-stored-state -max_len=1024

echo "== thread sanitizer"
bash tools/build.sh build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTAMSEL_SANITIZE=thread -DTAMSEL_BUILD_APP=OFF
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 TAMSEL_TEST_TIME_SCALE=$tsan_time_scale \
    run ctest --test-dir build-tsan --output-on-failure -j "$jobs"

echo "== all tests passed in $((SECONDS - start)) s"
