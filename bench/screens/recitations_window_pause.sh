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
source "$here/../support/stand_in.sh"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
for ((i = 1; i <= runs; i++)); do
  "$build/bench/bench_recitations_window" "$build/bin" "$out/run"
done
