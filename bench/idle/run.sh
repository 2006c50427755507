#!/usr/bin/env bash
# The application's cost while idle and while the demo plays, as a user meets it: the real
# window under a private Xvfb display, JACK's dummy backend at 48 kHz / 512 samples under a
# private server name, the tiny instrument in the default samples folder of a scratch home,
# consent recorded. Runs tamsel_bench_idle RUNS times and prints every run and the best; then,
# as often, tamsel_bench_idle_floor: JUCE's window and the same device with nothing of ours, the
# floor under the idle figure.
#
#   bench/idle/run.sh [BUILD_DIR [RUNS [SECONDS]]]    (defaults: build, 3, 10)
#
# TAMSEL_BENCH_CPU=N pins the application (not the display or JACK) to core N.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-3}
seconds=${3:-10}
bench=$build/bench/idle/tamsel_bench_idle
generator=$build/tools/tamsel_generate

fail() { echo "FAIL: $*" >&2; exit 1; }
command -v jackd >/dev/null || fail "jackd is not installed (tools/setup.sh installs jackd2)"
command -v Xvfb >/dev/null || fail "Xvfb is not installed (tools/setup.sh installs xvfb)"
for f in "$bench" "$generator"; do [ -x "$f" ] || fail "$f is not built"; done

scratch=$(mktemp -d)
pids=()
cleanup() {
    local i pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

export HOME=$scratch/home
mkdir -p "$HOME"
source "$(dirname "$0")/../../tools/headless-audio.sh"
start_display
start_jack "tamsel-idle-$$" 48000

mapfile -t paths < <("$bench" --paths)
settings=${paths[0]}
samples=${paths[1]}
[ -n "$settings" ] && [ -n "$samples" ] || fail "no paths from $bench"
"$generator" --tiny --output "$samples" >"$scratch/generator.out" 2>&1 || fail "the generator failed"
touch "$samples/telemetry_accepted.png"

pin=()
[ -n "${TAMSEL_BENCH_CPU:-}" ] && pin=(taskset -c "$TAMSEL_BENCH_CPU")

# The same start every run: the application rewrites its settings when it quits.
write_settings() { write_jack_settings "$settings" 48000; }

# measure NAME LIMIT PROGRAM ARGS...: RUNS runs of the program, each from the same settings,
# each within LIMIT seconds; their figures go to results.
results=()
measure() {
    local name=$1 limit=$2 run attempt out
    shift 2
    for run in $(seq "$runs"); do
        write_settings
        echo "== $name run $run of $runs (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
        # libjack can very rarely stall a start for ever (see the README): such a run is made again.
        out=
        for attempt in 1 2; do
            if out=$(timeout -k 5 "$limit" "${pin[@]}" "$@" 2>"$scratch/bench.err"); then
                break
            fi
            out=
            echo "(run ended without figures; starting again)"
        done
        [ -n "$out" ] || { cat "$scratch/bench.err" >&2; fail "no figures from $name"; }
        echo "$out"
        results+=("$out")
    done
}

measure application $((seconds * 2 + 60)) "$bench" "$seconds"
# The floor: JUCE's window and the same device with nothing of ours, measured the same way.
floor=$build/bench/idle/tamsel_bench_idle_floor
[ -x "$floor" ] && measure floor $((seconds + 60)) "$floor" "$settings" "$seconds"

printf '%s\n' "${results[@]}" | python3 -c '
import re, sys
text = sys.stdin.read()
def best(key):
    values = [float(v) for v in re.findall(key + r": ([0-9.]+)", text)]
    return min(values)
print("== best of %d: idle %.2f %%, demo %.2f %% of one core; private resident %.1f MB"
      % (len(re.findall("idle:", text)), best("idle"), best("demo"), best("private resident")))
if "floor:" in text:
    print("== best floor (JUCE window and device alone): %.2f %% of one core" % best("floor"))
'
