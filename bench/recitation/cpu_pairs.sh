#!/usr/bin/env bash
# Process CPU of 20 s of recitation with highlighting against the same audio
# played alone, in alternating whole processes (the machine's speed drifts):
# each pair runs one benchmark process of each; prints every pair and the
# median ratio.
# Usage: bench/recitation/cpu_pairs.sh BUILD_DIR [PAIRS] [RECITE_BENCH PLAY_BENCH [GOAL]]
#   default benchmarks: BM_ReciteOnPages20s against BM_DecodeAndPlaySurahFile20s, goal 1.5
set -euo pipefail
build=${1:?usage: cpu_pairs.sh BUILD_DIR [PAIRS] [RECITE_BENCH PLAY_BENCH]}
pairs=${2:-3}
recite=${3:-BM_ReciteOnPages20s}
play=${4:-BM_DecodeAndPlaySurahFile20s}
goal=${5:-1.5}

cpu_ms() {
  "$build/bench/bench_recitation" --benchmark_filter="^$1/" --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys; print("%.1f" % json.load(sys.stdin)["benchmarks"][0]["cpu_time"])'
}

ratios=()
for i in $(seq "$pairs"); do
  a=$(cpu_ms "$recite")
  b=$(cpu_ms "$play")
  ratio=$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.2f", a / b}')
  ratios+=("$ratio")
  echo "pair $i: $recite $a ms, $play $b ms, ratio $ratio"
done
printf '%s\n' "${ratios[@]}" | sort -n | awk -v goal="$goal" '{r[NR]=$1} END {printf "median ratio %.2f (goal at most %s)\n", r[int((NR+1)/2)], goal}'
