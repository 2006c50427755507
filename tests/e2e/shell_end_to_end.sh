#!/usr/bin/env bash
# The application end to end on JACK's dummy backend under a private server name:
#  (a) the application class plays notes given as a MIDI input gives them, recorded from both
#      output ports, and stores its settings on the system's quit request;
#  (b) the application itself starts, shows its ports, and ends with status 0 on SIGTERM and on
#      SIGINT, having stored its state.
# Usage: shell_end_to_end.sh BUILD_DIR
set -euo pipefail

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
cleanup() {
    local status=$?
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ $status -ne 0 ]; then
        echo "--- jackd log"; cat "$scratch/jackd.log" 2>/dev/null || true
        echo "--- application logs"; cat "$scratch"/*.out 2>/dev/null | tail -40 || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

export HOME=$scratch/home
mkdir -p "$HOME"
export JACK_DEFAULT_SERVER="tamsel-e2e-$$"
export JACK_NO_AUDIO_RESERVATION=1

# A display of our own when none is given.
if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    [ -s "$scratch/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$scratch/display")"
fi

jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 44100 -p 512 >"$scratch/jackd.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do jack_lsp >/dev/null 2>&1 && break; sleep 0.1; done
jack_lsp 2>/dev/null | grep -q "system:playback_1" || fail "jackd did not start"

# Where the application keeps its settings and samples below this HOME.
mapfile -t paths < <("$e2e" --paths)
settings=${paths[0]}
samples=${paths[1]}
[ -n "$settings" ] && [ -n "$samples" ] || fail "no paths from $e2e"
"$generator" --tiny >"$scratch/generator.out" 2>&1 || fail "the generator failed"
touch "$samples/telemetry_accepted.png"
mkdir -p "$(dirname "$settings")"
cat >"$settings" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="serverAddress" val="http://127.0.0.1:9"/>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName=""
                 audioDeviceRate="44100.0" audioDeviceBufferSize="512"/>
  </VALUE>
</PROPERTIES>
XML

# Every stored value as KEY=VALUE lines; the device setup as its tag and attributes.
read_settings() {
    python3 - "$settings" <<'PY'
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
wait_for_exit() { # PID SECONDS -> exit status; fails when still running
    local pid=$1 limit=$2 status=0
    for _ in $(seq $((limit * 10))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "process $pid still running after ${limit} s"
    wait "$pid" || status=$?
    return $status
}

# (a) The application class plays notes into JACK and stores its settings on quit.
stage "(a) notes through the holder, recorded from both ports"
"$e2e" "$scratch/ready" >"$scratch/e2e.out" 2>&1 &
e2e_pid=$!
pids+=($e2e_pid)
for _ in $(seq 150); do [ -e "$scratch/ready" ] && break; kill -0 $e2e_pid 2>/dev/null || break; sleep 0.1; done
[ -e "$scratch/ready" ] || fail "the application did not open its JACK device"
stage "device open"
jack_rec -f "$scratch/recording.wav" -d 4 -b 16 "SORVANE Tamsel:out_1" "SORVANE Tamsel:out_2" >"$scratch/jack_rec.out" 2>&1 &
rec_pid=$!
pids+=($rec_pid)
wait_for_exit $e2e_pid 30 || fail "the application class ended with status $?"
stage "application class ended"
wait_for_exit $rec_pid 10 || true
stage "recorder ended"
python3 - "$scratch/recording.wav" <<'PY' || fail "a recorded channel is silent"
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

# (b) The application quits cleanly on SIGTERM and SIGINT.
for signal in TERM INT; do
    stage "(b) SIG$signal"
    remove_filter_state
    stage "starting the application"
    "$app" >"$scratch/app-$signal.out" 2>&1 &
    app_pid=$!
    pids+=($app_pid)
    for _ in $(seq 150); do jack_lsp 2>/dev/null | grep -q "SORVANE Tamsel:out_2" && break; sleep 0.1; done
    jack_lsp 2>/dev/null | grep -q "SORVANE Tamsel:out_1" || fail "the application's ports did not appear"
    stage "ports up"
    kill -s "$signal" $app_pid
    wait_for_exit $app_pid 10 || fail "SIG$signal: exit status $?"
    grep -q '<VALUE name="filterState" val="312\.' "$settings" || fail "SIG$signal: no processor state stored"
done

echo "end to end passed in $(elapsed) s"
