#!/usr/bin/env bash
# Cold start of lumaqi-shot against a minimal Qt Widgets program that shows an
# 800 x 572 window and saves it: median wall time of RUNS runs each, side by side.
# Usage: bench/screens/cold_start.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: cold_start.sh BUILD_DIR [RUNS]}
runs=${2:-21}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

median_ms() {
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

"$build/bench/minimal_window_shot" "$out/warm.png"  # page cache and font cache warm for both
"$build/bin/lumaqi-shot" "$out/warm.png" >/dev/null 2>&1
minimal=$(median_ms "$build/bench/minimal_window_shot" "$out/minimal.png")
shot=$(median_ms "$build/bin/lumaqi-shot" "$out/shot.png")
echo "minimal Qt window: ${minimal} ms (median of $runs)"
echo "lumaqi-shot:       ${shot} ms (median of $runs)"
awk -v a="$shot" -v b="$minimal" 'BEGIN {printf "ratio:             %.2f (goal at most 1.5)\n", a / b}'
