#!/usr/bin/env bash
# The Recitations window's event loop while it downloads the 38 files of the
# local stand-in (44.1 kHz stereo WAV, about 50 MB) with the main window
# reciting behind it: the longest pause of each run from Download to installed,
# beside the same over an idle second, and whether the recitation still played.
# Usage: bench/screens/recitations_window_pause.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(realpath "${1:?usage: recitations_window_pause.sh BUILD_DIR [RUNS]}")
runs=${2:-5}
here=$(dirname "$(realpath "$0")")
site=$(mktemp -d)
out=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill $server; rm -rf "$site" "$out"' EXIT
python3 "$here/../../tests/download/quran_stand_in.py" make "$site" --rate 44100 --channels 2
coproc SERVE { exec python3 "$here/../../tests/download/quran_stand_in.py" serve "$site"; }
server=$SERVE_PID
read -r port <&"${SERVE[0]}"
export LUMAQI_QURAN_API="http://127.0.0.1:$port/api/v4" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
for ((i = 1; i <= runs; i++)); do
  "$build/bench/bench_recitations_window" "$build/bin" "$out/run"
done
