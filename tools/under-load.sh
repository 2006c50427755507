#!/usr/bin/env bash
# Runs a command while every core this shell may use is kept busy, as other builds beside it
# would keep them: one busy loop per core at normal priority (loops at a low priority take
# almost nothing from the command and show nothing). The loops stop when the command ends,
# however it ends; the command's exit status is the script's.
#
#   tools/under-load.sh COMMAND [ARGUMENT...]
#   LOAD_LOOPS=4 tools/under-load.sh ...     # another number of loops than one per core
set -uo pipefail

[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }

loops=${LOAD_LOOPS:-$(nproc)}
[[ $loops =~ ^[0-9]+$ ]] || { echo "LOAD_LOOPS must be a number" >&2; exit 2; }

busy=()
stop_loops() {
    [ ${#busy[@]} -eq 0 ] && return
    kill "${busy[@]}" 2>/dev/null
    wait "${busy[@]}" 2>/dev/null
    busy=()
}
trap stop_loops EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for ((i = 0; i < loops; i++)); do
    # A subshell that only spins: no fork per turn, nothing written.
    ( trap - INT TERM; while :; do :; done ) &
    busy+=($!)
done
echo "under-load: ${#busy[@]} busy loops at normal priority" >&2

"$@"
status=$?
stop_loops
exit $status
