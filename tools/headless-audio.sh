# Sourced by scripts that run the application without a screen or a sound card. The caller
# defines fail MESSAGE, an array pids (what its cleanup ends, newest last) and a folder $scratch.

# TAMSEL_TEST_TIME_SCALE as the C++ tests read it: 1 to 10, 1 when unset or not a number.
time_scale() {
    local scale=${TAMSEL_TEST_TIME_SCALE:-1}
    [[ $scale =~ ^[0-9]+$ ]] || scale=1
    echo $((scale < 1 ? 1 : scale > 10 ? 10 : scale))
}
# A time limit of SECONDS on work outside what a script tests, grown with the time scale. A
# script may define its own (to keep every limit within a budget).
time_limit() { echo $(($1 * $(time_scale))); }

# A private Xvfb display; exports DISPLAY.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.out" 2>&1 &
    pids+=($!)
    local deadline=$((SECONDS + $(time_limit 10)))
    until [ -s "$scratch/display" ] || ((SECONDS >= deadline)); do sleep 0.1; done
    [ -s "$scratch/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$scratch/display")"
}

# JACK's dummy backend under the private server name NAME at RATE Hz, 512 samples a period;
# exports the name for the clients and keeps the server's pid in jack_pid.
start_jack() {
    export JACK_DEFAULT_SERVER=$1
    export JACK_NO_AUDIO_RESERVATION=1
    jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r "$2" -p 512 >>"$scratch/jackd.log" 2>&1 &
    jack_pid=$!
    pids+=($jack_pid)
    local limit
    limit=$(time_limit 30)
    local deadline=$((SECONDS + limit))
    until grep -q "system:playback_1" <<<"$(jack_ports)"; do
        ((SECONDS < deadline)) || fail "jackd did not list its ports to jack_lsp within $limit s"
        sleep 0.1
    done
}

# The JACK server's ports. A server that stops answering can hold a client for ever: jack_lsp
# gets 10 s (grown with the time scale), then ends with status 124 (137 when it had to be killed).
jack_ports() { timeout -k 2 "$(time_limit 10)" jack_lsp 2>/dev/null; }

# The application's settings FILE for a first start on that JACK server at RATE Hz: no usable
# maker's server (port 9 on this machine), output to the system ports.
write_jack_settings() {
    mkdir -p "$(dirname "$1")"
    cat >"$1" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="serverAddress" val="http://127.0.0.1:9"/>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName=""
                 audioDeviceRate="$2.0" audioDeviceBufferSize="512"/>
  </VALUE>
</PROPERTIES>
XML
}
