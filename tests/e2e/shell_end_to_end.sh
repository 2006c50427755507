#!/usr/bin/env bash
# The application end to end on JACK's dummy backend under a private server name:
#  (a) the application class plays notes given as a MIDI input gives them, recorded from both
#      output ports, and stores its settings on the system's quit request;
#  (b) the application itself starts, shows its ports, and ends with status 0 on SIGTERM, on
#      SIGINT, on SIGHUP (a closed terminal) and on SIGTERM followed at once by SIGHUP (a
#      logout), having stored its state;
#  (c) Ctrl+C followed by closing the terminal (SIGINT, SIGHUP and SIGHUP) while the quit waits
#      for a server that never answers is one quit: status 0, state stored. The signals come
#      once within 0.2 s, and once with the hang-ups sent while the quit waits, which fails when
#      the application ended before them.
# Nothing here waits for ever: every outside command has a time limit, a JACK server that still
# does not answer once our application is gone is shown and replaced once, and the whole run
# fails with the call stacks of what still runs once it passes its budget, which leaves room
# within ctest's limit for those stacks and the clean-up. Waits for work outside what is tested
# grow with TAMSEL_TEST_TIME_SCALE, as the C++ tests' waits do, but never past the budget.
# Usage: shell_end_to_end.sh BUILD_DIR [CTEST_TIME_LIMIT_SECONDS]
set -euo pipefail
ctest_limit=${2:-300}
# After the budget: up to 10 s until the command under way ends (its limit never passes the
# budget), 40 s of call stacks, 20 s of clean-up, 10 s to spare.
reserve=80
budget=$((ctest_limit - reserve))
[ -z "${TAMSEL_E2E_BUDGET:-}" ] || budget=$((TAMSEL_E2E_BUDGET < budget ? TAMSEL_E2E_BUDGET : budget))
((budget > 0)) || { echo "FAIL: no budget within ctest's limit of $ctest_limit s" >&2; exit 1; }

build=$(cd "$1" && pwd)
app=$build/standalone/tamsel
e2e=$build/tests/tamsel_shell_e2e
generator=$build/tools/tamsel_generate
started=$(date +%s%N)

fail() { echo "FAIL: $*" >&2; exit 1; }
elapsed() { local ms=$((($(date +%s%N) - started) / 1000000)); printf '%d.%d' $((ms / 1000)) $((ms % 1000 / 100)); }
stage() { echo "[$(elapsed) s] $*"; }
command -v jackd >/dev/null || fail "jackd is not installed (tools/setup.sh installs jackd2)"
command -v jack_rec >/dev/null || fail "jack_rec is not installed"
for f in "$app" "$e2e" "$generator"; do [ -x "$f" ] || fail "$f is not built"; done

scratch=$(mktemp -d)
pids=()
watchdog=
cleanup() {
    local status=$? i pid end=$((SECONDS + 20))
    # A late alarm must not cut the clean-up short and leave the display or a server behind.
    trap '' ALRM
    [ -z "$watchdog" ] || kill "$watchdog" 2>/dev/null || true
    # Newest first, so the applications end before the JACK server and the display they use;
    # whatever does not end in 5 s is killed, and once 20 s have gone everything left is, so
    # that a stuck process can't hold the test.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null && ((SECONDS < end)) || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ $status -ne 0 ]; then
        echo "--- jackd log"; cat "$scratch/jackd.log" 2>/dev/null || true
        echo "--- application logs"; cat "$scratch"/*.out 2>/dev/null | tail -40 || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# Every thread's call stack of a process, when gdb is at hand; gdb gets SECONDS, then 5 more
# once told to stop.
stacks() { # PID [SECONDS]
    command -v gdb >/dev/null || { echo "(gdb is not installed: no call stacks)"; return 0; }
    echo "--- call stacks of $1: $(ps -o args= -p "$1" 2>/dev/null | cut -c1-100)"
    timeout -k 5 "${2:-$(time_limit 30)}" gdb -iex "set debuginfod enabled off" -p "$1" -batch \
        -ex "thread apply all bt" 2>&1 | grep -E '^(Thread|#)' || true
}
# The budget: a watchdog raises SIGALRM, which ends the run with the stacks of what still runs,
# newest first, in 40 s at most (the shell takes the signal once its current command has ended;
# every command's limit ends within the budget).
budget_end=$((SECONDS + budget))
over_budget() {
    local i pid end=$((SECONDS + 40)) left
    echo "FAIL: the end-to-end run is still going after its budget of $budget s" >&2
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        left=$((end - SECONDS - 5))
        ((left >= 5)) || break
        kill -0 "$pid" 2>/dev/null && stacks "$pid" $((left < 15 ? left : 15))
    done
    exit 1
}
trap over_budget ALRM
(
    trap 'kill $sleeper 2>/dev/null; exit 0' TERM
    sleep "$budget" &
    sleeper=$!
    wait $sleeper && kill -s ALRM $$
) </dev/null >/dev/null 2>&1 &
watchdog=$!

export HOME=$scratch/home
mkdir -p "$HOME"
source "$(dirname "$0")/../../tools/headless-audio.sh"
scale=$(time_scale)
# A wait of SECONDS for work outside what is tested, grown with the time scale. The shell takes
# the budget's alarm between the short pauses of such a wait.
scaled() { echo $(($1 * scale)); }
# The same for the time limit of a command, cut to what is left of the budget (at least 1 s):
# the shell takes the budget's alarm only once the command has ended.
time_limit() {
    local limit=$(($1 * scale)) left=$((budget_end - SECONDS))
    ((left >= 1)) || left=1
    echo $((limit < left ? limit : left))
}
# A display of our own when none is given.
[ -n "${DISPLAY:-}" ] || start_display
start_jack "tamsel-e2e-$$" 44100

# Where the application keeps its settings and samples below this HOME.
mapfile -t paths < <(timeout -k 5 "$(time_limit 60)" "$e2e" --paths)
settings=${paths[0]}
samples=${paths[1]}
[ -n "$settings" ] && [ -n "$samples" ] || fail "no paths from $e2e"
timeout -k 5 "$(time_limit 120)" "$generator" --tiny >"$scratch/generator.out" 2>&1 || fail "the generator failed"
touch "$samples/telemetry_accepted.png"
write_jack_settings "$settings" 44100

# Every stored value as KEY=VALUE lines; the device setup as its tag and attributes.
read_settings() {
    timeout -k 5 "$(time_limit 30)" python3 - "$settings" <<'PY'
import sys, xml.etree.ElementTree as ET
for v in ET.parse(sys.argv[1]).getroot().findall("VALUE"):
    child = list(v)
    if child:
        value = child[0].tag + " " + " ".join(f"{k}={child[0].get(k)}" for k in sorted(child[0].keys()))
    else:
        value = v.get("val", "")
    print(f"{v.get('name')}={value}")
PY
}
stored() { grep "^$1=" <<<"$values" | head -1 | cut -d= -f2-; }
remove_filter_state() { sed -i '/<VALUE name="filterState"/d' "$settings"; }
jack_answers() { jack_ports >/dev/null; }
# A JACK server that stopped answering is shown by its call stacks; once a run, it is replaced by
# a new one under a new name, which the clients started afterwards use.
jack_restarted=
restart_jack() {
    stage "the JACK server's call stacks"
    stacks "$jack_pid"
    [ -z "$jack_restarted" ] || { stage "the JACK server stopped answering a second time"; return 1; }
    jack_restarted=1
    kill -9 "$jack_pid" 2>/dev/null || true
    wait "$jack_pid" 2>/dev/null || true
    start_jack "tamsel-e2e-$$-again" 44100
    stage "a new JACK server"
}
wait_for_exit() { # PID SECONDS -> exit status; fails when still running (SECONDS grow with the time scale)
    local pid=$1 limit status=0
    limit=$(scaled "$2")
    for _ in $(seq $((limit * 10))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        stacks "$pid"
        jack_answers || { stacks "$jack_pid"; fail "process $pid still running after ${limit} s; the JACK server does not answer"; }
        fail "process $pid still running after ${limit} s"
    fi
    wait "$pid" || status=$?
    return $status
}
# Starts COMMAND in the background (its pid in $launched, its output in LOG) and waits up to
# 15 s for READY_CHECK to pass (status 0; 2 when the JACK server did not answer it), checking
# once more at the end. A start that does not get ready is shown by its call stacks and killed,
# then:
#  - when the JACK server still does not answer without our application, the server is
#    replaced (once) and the start made again;
#  - when it answers again once our application is gone, our application held it up: that
#    fails, with our application's stacks;
#  - libjack 1.9.21 can leave a lock held for ever when a client is closed just after it was
#    opened, as the device scan does (jack2 issue #395): a start stuck in jack_client_close is
#    made once more;
#  - anything else fails.
launched=
launch() { # LOG READY_CHECK COMMAND...
    local log=$1 ready=$2 close_retried= state trace deadline
    shift 2
    while :; do
        "$@" >"$log" 2>&1 &
        launched=$!
        pids+=($launched)
        deadline=$((SECONDS + $(scaled 15)))
        state=1
        while ((state == 1 && SECONDS < deadline)); do
            state=0
            $ready || state=$?
            ((state != 0)) || return 0
            kill -0 $launched 2>/dev/null || return 1
            sleep 0.1
        done
        # A start that got ready during the last pause is not killed.
        if ((state == 1)); then
            state=0
            $ready || state=$?
            ((state != 0)) || return 0
            kill -0 $launched 2>/dev/null || return 1
        fi
        trace=$(stacks $launched)
        kill -9 $launched 2>/dev/null || true
        wait $launched 2>/dev/null || true
        if ! jack_answers; then
            stage "the start did not get ready and the JACK server does not answer, even without our application"
            echo "$trace"
            restart_jack && continue
            return 1
        fi
        if ((state == 2)); then
            stage "the JACK server did not answer while our application started, and answers once it is gone"
            echo "$trace"
            return 1
        fi
        if [ -z "$close_retried" ] && grep -q "in jack_client_close" <<<"$trace"; then
            close_retried=1
            stage "start stuck in libjack's jack_client_close; starting again"
            continue
        fi
        echo "$trace"
        return 1
    done
}
ports_up() {
    local ports status=0
    ports=$(jack_ports) || status=$?
    ((status != 124 && status != 137)) || return 2
    grep -q "SORVANE Tamsel:out_1" <<<"$ports" && grep -q "SORVANE Tamsel:out_2" <<<"$ports"
}
holder_ready() { [ -e "$scratch/ready" ]; }

# (a) The application class plays notes into JACK and stores its settings on quit.
stage "(a) notes through the holder, recorded from both ports"
launch "$scratch/e2e.out" holder_ready "$e2e" "$scratch/ready" || fail "the application did not open its JACK device"
e2e_pid=$launched
stage "device open"
timeout -k 5 "$(time_limit 30)" jack_rec -f "$scratch/recording.wav" -d 4 -b 16 "SORVANE Tamsel:out_1" "SORVANE Tamsel:out_2" >"$scratch/jack_rec.out" 2>&1 &
rec_pid=$!
pids+=($rec_pid)
wait_for_exit $e2e_pid 30 || fail "the application class ended with status $?"
stage "application class ended"
wait_for_exit $rec_pid 10 || true
stage "recorder ended"
timeout -k 5 "$(time_limit 30)" python3 - "$scratch/recording.wav" <<'PY' || fail "a recorded channel is silent"
import sys, wave, array
w = wave.open(sys.argv[1])
assert w.getnchannels() == 2 and w.getsampwidth() == 2, (w.getnchannels(), w.getsampwidth())
data = array.array("h", w.readframes(w.getnframes()))
peaks = [max((abs(x) for x in data[ch::2]), default=0) for ch in range(2)]
print("recorded", w.getnframes(), "frames, peaks", peaks)
sys.exit(0 if all(p > 30 for p in peaks) else 1)
PY
values=$(read_settings)
setup=$(stored audioSetup)
echo "stored: $setup"
[[ $setup == DEVICESETUP* ]] || fail "no device setup stored"
[[ $setup == *"deviceType=JACK"* ]] || fail "the device setup is not JACK's"
[[ $setup == *"samplesDirectory=$samples"* ]] || fail "the samples folder was not stored with the device setup"
[[ $(stored filterState) == 312.* ]] || fail "no processor state stored"
[[ $(stored windowX) =~ ^-?[0-9]+$ && $(stored windowY) =~ ^-?[0-9]+$ ]] || fail "no window position"

# (b) The application quits cleanly on each quit signal, and on two sent at once. It starts with
# SIGHUP at its default action whatever this script inherited (nohup).
for signals in TERM INT HUP TERM,HUP; do
    stage "(b) SIG$signals"
    remove_filter_state
    stage "starting the application"
    launch "$scratch/app-$signals.out" ports_up env --default-signal=HUP "$app" || fail "the application's ports did not appear"
    app_pid=$launched
    stage "ports up"
    for signal in ${signals//,/ }; do kill -s "$signal" $app_pid; done
    wait_for_exit $app_pid 10 || fail "SIG$signals: exit status $?"
    grep -q '<VALUE name="filterState" val="312\.' "$settings" || fail "SIG$signals: no processor state stored"
done

# (c) A server that accepts and never answers holds the quit up while the processor sends its
# usage report (up to its deadline). Ctrl+C, then the terminal closed: bash passes a hang-up on
# to its jobs, and the kernel sends one more when bash, the terminal's controlling process,
# exits. None of them may end the quit unsaved. The server logs the first line of each request.
stage "(c) SIGINT, SIGHUP and SIGHUP while the quit waits for the server"
timeout -k 5 "$budget" python3 -c '
import socket, sys
log = open(sys.argv[1], "a")
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen(64)
print(listener.getsockname()[1], flush=True)
held = []
while True:
    connection = listener.accept()[0]
    held.append(connection)
    connection.settimeout(2)
    try:
        log.write(connection.recv(4096).split(b"\r\n")[0].decode("latin-1") + "\n")
    except OSError:
        log.write("(nothing)\n")
    log.flush()
' "$scratch/silent.log" >"$scratch/silent.port" 2>"$scratch/silent.out" &
pids+=($!)
deadline=$((SECONDS + $(scaled 10)))
until [ -s "$scratch/silent.port" ] || ((SECONDS >= deadline)); do sleep 0.1; done
port=$(cat "$scratch/silent.port")
[[ $port =~ ^[0-9]+$ ]] || fail "the silent server did not start"
sed -i "s#name=\"serverAddress\" val=\"[^\"]*\"#name=\"serverAddress\" val=\"http://127.0.0.1:$port\"#" "$settings"
grep -q "name=\"serverAddress\" val=\"http://127.0.0.1:$port\"" "$settings" || fail "the server address was not set"
# Each signal goes once the one before was taken: two of the same pending at once count as one.
# (A signal whose default action ended the process stays pending in what is left of it.)
signal_taken() { # PID
    local deadline=$((SECONDS + $(scaled 5))) status
    while status=$(cat "/proc/$1/status" 2>/dev/null) && ! grep -q '^State:\s*[ZX]' <<<"$status" \
        && grep -q '^ShdPnd:.*[1-9a-f]' <<<"$status"; do
        ((SECONDS < deadline)) || fail "process $1 did not take its signal"
        sleep 0.01
    done
}
running() { # PID: neither ended nor waiting to be reaped
    local status
    status=$(cat "/proc/$1/status" 2>/dev/null) && ! grep -q '^State:\s*[ZX]' <<<"$status"
}
report_sent() { grep -q "software_analytics" "$scratch/silent.log" 2>/dev/null; }
wait_for_report() { # PID WHAT
    local deadline=$((SECONDS + $(scaled 30))) status
    until report_sent || ! kill -0 "$1" 2>/dev/null || ((SECONDS >= deadline)); do sleep 0.1; done
    if ! report_sent; then
        kill -0 "$1" 2>/dev/null || { wait "$1" && status=0 || status=$?; fail "$2 ended the application with status $status before its usage report went out"; }
        fail "no usage report reached the server"
    fi
    running "$1" || fail "$2: the quit ended once the report went out: nothing held it up"
    stage "the report waits for the server"
}
# One quit from the terminal, the signals sent as WHEN says:
#  burst: SIGINT, SIGHUP and SIGHUP at once, all taken before the quit reaches its wait;
#  spread: SIGINT, then both hang-ups once the quit waits for the server, as a user's Ctrl+C and
#          closed terminal send them (the hang-ups come 0.3 to 1 s after the Ctrl+C).
terminal_quit() { # WHEN
    local when=$1 sent
    : >"$scratch/silent.log"
    remove_filter_state
    launch "$scratch/app-terminal-$when.out" ports_up env --default-signal=HUP "$app" || fail "the application's ports did not appear"
    app_pid=$launched
    stage "ports up"
    sent=$(date +%s%N)
    if [ "$when" = burst ]; then
        for signal in INT HUP HUP; do
            kill -s $signal $app_pid 2>/dev/null || true
            signal_taken $app_pid
        done
        stage "SIGINT, SIGHUP and SIGHUP sent in $((($(date +%s%N) - sent) / 1000000)) ms"
        wait_for_report $app_pid "SIGINT, SIGHUP, SIGHUP"
    else
        kill -s INT $app_pid || fail "the application ended before SIGINT"
        signal_taken $app_pid
        wait_for_report $app_pid "SIGINT"
        # The exit status tells whether a hang-up ended the quit, once the hang-ups reached it:
        # an application already gone would pass without them.
        for signal in HUP HUP; do
            { running $app_pid && kill -s $signal $app_pid; } \
                || fail "the application ended before SIGHUP was sent: the hang-ups were not tested"
            signal_taken $app_pid
        done
        stage "SIGHUP and SIGHUP sent $((($(date +%s%N) - sent) / 1000000)) ms after SIGINT, while the quit waits"
    fi
    wait_for_exit $app_pid 30 || fail "SIGINT, SIGHUP, SIGHUP ($when): exit status $?"
    stage "application ended"
    # The second quit signal's notice comes from the application itself: it took the first
    # hang-up, not a process that had already ended.
    grep -q "Saving the settings before quitting" "$scratch/app-terminal-$when.out" \
        || fail "SIGINT, SIGHUP, SIGHUP ($when): the application took no second quit signal"
    grep -q '<VALUE name="filterState" val="312\.' "$settings" || fail "SIGINT, SIGHUP, SIGHUP ($when): no processor state stored"
}
terminal_quit burst
terminal_quit spread

echo "end to end passed in $(elapsed) s"
