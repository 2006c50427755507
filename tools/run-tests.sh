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
run ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzzing the data-file readers briefly"
fuzz_dir=build-asan/fuzz
rm -rf "$fuzz_dir" && mkdir -p "$fuzz_dir/corpus" "$fuzz_dir/artifacts" "$fuzz_dir/tiny"
build-asan/tools/tamsel_generate --tiny --output "$fuzz_dir/tiny" > /dev/null
# Seeds: mode byte 0 + the index file (also cut after its header), mode byte 1 + the slot
# lengths of the tiny instrument (10240 and 2000 samples, frets 0 to 1) + a sample file.
{ printf '\x00'; cat "$fuzz_dir/tiny/Instrument.0.SorvaneData"; } > "$fuzz_dir/corpus/index"
{ printf '\x00'; head -c 2200 "$fuzz_dir/tiny/Instrument.0.SorvaneData"; } > "$fuzz_dir/corpus/index-header"
{ printf '\x01\x00\x28\x00\x00\xd0\x07\x00\x00\x01'; cat "$fuzz_dir/tiny/Instrument.6.SorvaneData"; } > "$fuzz_dir/corpus/samples"
build-asan/tests/fuzz/tamsel_fuzz_data_files -max_total_time=20 -print_final_stats=1 \
    -artifact_prefix="$fuzz_dir/artifacts/" "$fuzz_dir/corpus" > "$fuzz_dir/log" 2>&1 \
    || { cat "$fuzz_dir/log"; echo "fuzzing found a fault; the input is in $fuzz_dir/artifacts"; exit 1; }
tail -n 12 "$fuzz_dir/log"

echo "== thread sanitizer"
bash tools/build.sh build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTAMSEL_SANITIZE=thread -DTAMSEL_BUILD_APP=OFF
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 run ctest --test-dir build-tsan --output-on-failure -j "$jobs"

echo "== all tests passed in $((SECONDS - start)) s"
