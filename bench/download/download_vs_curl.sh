#!/usr/bin/env bash
# The downloads against curl on the same 38 files from the local stand-in of the
# Quran API (44.1 kHz stereo WAV, about 50 MB), in alternating runs: median
# time of the downloads' fetch (the 38 answers and 38 files, 3 at a time, into
# the cache) and of one curl fetching the 38 files one after another into a
# folder; their throughput ratio;
# and the longest pause of the downloads' event loop over whole runs, install
# included, beside the same over an idle second (what a loaded machine alone costs).
# Usage: bench/download/download_vs_curl.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(realpath "${1:?usage: download_vs_curl.sh BUILD_DIR [RUNS]}")
runs=${2:-7}
here=$(dirname "$(realpath "$0")")
source "$here/../support/stand_in.sh"
urls=()
for f in "$site"/audio/7/*.wav; do urls+=("http://127.0.0.1:$port/audio/7/$(basename "$f")"); done
bytes=$(cat "$site"/audio/7/*.wav | wc -c)
python3 - "$runs" "$build" "$out" "$bytes" "${urls[@]}" <<'PY'
import re, statistics, subprocess, sys, time
runs, build, out, size, urls = int(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5:]
# curl writes the files too, as the downloads do.
curl_args = ["curl", "-sf", "--create-dirs"]
for url in urls:
    curl_args += ["-o", f"{out}/curl/{url.rsplit('/', 1)[1]}", url]
ours, theirs, pauses, idle = [], [], [], []
for i in range(runs + 1):  # the first pair warms the page cache and the server
    line = subprocess.run([f"{build}/bench/bench_download_run", f"{build}/bin", f"{out}/run"], check=True,
                          capture_output=True, text=True).stdout
    fields = dict(re.findall(r"(\w+)=([\d.]+)", line))
    start = time.perf_counter()
    subprocess.run(curl_args, check=True)
    curl_ms = (time.perf_counter() - start) * 1000
    subprocess.run(["rm", "-rf", f"{out}/curl"], check=True)
    if i:
        ours.append(float(fields["fetch_ms"]))
        theirs.append(curl_ms)
        pauses.append(float(fields["longest_pause_ms"]))
        idle.append(float(fields["idle_pause_ms"]))
mb = size / 2**20
o, t = statistics.median(ours), statistics.median(theirs)
print(f"{mb:.1f} MB in 38 files, {runs} alternating runs")
print(f"downloads: median {o:.0f} ms ({mb / o * 1000:.0f} MB/s)")
print(f"curl:      median {t:.0f} ms ({mb / t * 1000:.0f} MB/s)")
print(f"throughput ratio downloads/curl: {t / o:.2f}")
print(f"longest event-loop pause per run: median {statistics.median(pauses):.1f} ms, worst {max(pauses):.1f} ms")
print(f"the same over an idle second before each run: median {statistics.median(idle):.1f} ms, worst {max(idle):.1f} ms")
PY
