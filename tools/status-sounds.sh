#!/bin/sh
# Makes the two status sounds of the interface with sox: "live", a rising
# two-note chime, and "tick", a short soft click. Run again to remake them.
set -eu
out="$(dirname "$0")/../interface/assets"
sox -n -r 44100 -b 16 -c 1 /tmp/status-live-a.wav synth 0.09 sine 1046.5 fade q 0.004 0.09 0.06 vol 0.35
sox -n -r 44100 -b 16 -c 1 /tmp/status-live-b.wav synth 0.16 sine 1568 fade q 0.004 0.16 0.13 vol 0.3
sox /tmp/status-live-a.wav /tmp/status-live-b.wav "$out/status-live.wav"
sox -n -r 44100 -b 16 -c 1 "$out/status-tick.wav" synth 0.035 sine 2200 fade q 0.002 0.035 0.03 vol 0.25
rm -f /tmp/status-live-a.wav /tmp/status-live-b.wav
