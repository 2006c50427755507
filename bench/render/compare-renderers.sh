#!/usr/bin/env bash
# Compares two builds of the offline renderer on one samples directory:
#   compare-renderers.sh BEFORE AFTER SAMPLES [RUNS] [CPU]
# Times the benchmark with each, alternating so that other load on the machine falls on
# both alike, and prints the best of RUNS (default 3) for each; then renders the benchmark
# and every demo phrase with both, in float and double, and prints the largest sample
# difference of each file (tools/wav-diff.py). Pinned to one core (CPU, default 1).
set -euo pipefail
before=$1 after=$2 samples=$3 runs=${4:-3} cpu=${5:-1}
here=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

nsPerVoiceSample() { taskset -c "$cpu" "$1" --samples "$samples" --bench | grep -o '[0-9.]* ns per' | cut -d' ' -f1; }
best_before=999 best_after=999
for i in $(seq "$runs"); do
    b=$(nsPerVoiceSample "$before"); a=$(nsPerVoiceSample "$after")
    echo "run $i: before $b, after $a ns per voice-sample"
    best_before=$(python3 -c "print(min($best_before, $b))"); best_after=$(python3 -c "print(min($best_after, $a))")
done
echo "best of $runs: before $best_before, after $best_after ns per voice-sample"

status=0
for precision in float double; do
    for which in before after; do
        bin=$before; [ "$which" = after ] && bin=$after
        mkdir -p "$out/$which-$precision"
        "$bin" --samples "$samples" --bench --precision "$precision" --out "$out/$which-$precision/bench.wav" \
            | grep -o 'checksum .*' | sed "s/^/$which $precision bench /"
        "$bin" --samples "$samples" --presets "$out/$which-$precision" --precision "$precision" > /dev/null
    done
    echo "-- $precision"
    python3 "$here/tools/wav-diff.py" "$out/before-$precision" "$out/after-$precision" || status=1
done
exit $status
