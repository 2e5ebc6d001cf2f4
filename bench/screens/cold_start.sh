#!/usr/bin/env bash
# Cold start of lumaqi-shot against a minimal Qt Widgets program that shows an
# 800 x 572 window and saves it, as whole processes in alternating pairs (this
# machine's speed drifts, so the two sides must share every moment): median
# wall and CPU time (user + system) of PAIRS pairs after three warm-up pairs.
# With fresh-picture both sides grab their picture into fresh pages (the
# saved picture's own cost left out of the comparison).
# Usage: bench/screens/cold_start.sh BUILD_DIR [PAIRS] [fresh-picture]
set -euo pipefail
build=${1:?usage: cold_start.sh BUILD_DIR [PAIRS] [fresh-picture]}
pairs=${2:-15}
preload=
if [[ ${3:-} == fresh-picture ]]; then
  preload=$(realpath "$build/bench/fresh_picture_pages.so")
elif [[ -n ${3:-} ]]; then
  echo "usage: cold_start.sh BUILD_DIR [PAIRS] [fresh-picture]" >&2
  exit 2
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen
exec python3 - "$pairs" "$build/bench/minimal_window_shot" "$build/bin/lumaqi-shot" "$out" "$preload" <<'PY'
import os, statistics, subprocess, sys, time

pairs, minimal, shot, out, preload = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
env = dict(os.environ, LD_PRELOAD=preload) if preload else None

def run(command):
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{command[0]} failed")
    return wall * 1000, (usage.ru_utime + usage.ru_stime) * 1000

sides = {"minimal Qt window": [minimal, f"{out}/minimal.png"], "lumaqi-shot": [shot, f"{out}/shot.png"]}
times = {name: [] for name in sides}
for i in range(pairs + 3):  # page cache, font cache and the CPU's clock warm for both
    for name, command in sides.items():
        sample = run(command)
        if i >= 3:
            times[name].append(sample)

median = {name: [statistics.median(s[k] for s in samples) for k in (0, 1)] for name, samples in times.items()}
for name, (wall, cpu) in median.items():
    print(f"{name + ':':19} {wall:6.1f} ms wall, {cpu:6.1f} ms CPU (median of {pairs} alternating pairs)")
(shot_wall, shot_cpu), (min_wall, min_cpu) = median["lumaqi-shot"], median["minimal Qt window"]
print(f"ratio:              {shot_wall / min_wall:.2f} wall, {shot_cpu / min_cpu:.2f} CPU (goal at most 1.5)")
PY
