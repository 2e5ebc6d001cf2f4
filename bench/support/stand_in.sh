# Sourced by the download benchmarks: the Quran API's stand-in of the download
# tests serving reciter 7 (44.1 kHz stereo WAV, about 50 MB) from a scratch
# folder on 127.0.0.1. Sets site, out (a scratch folder for the runs), port and
# LUMAQI_QURAN_API; stops the server and removes both folders at exit.
stand_in=$(dirname "${BASH_SOURCE[0]}")/../../tests/download/quran_stand_in.py
site=$(mktemp -d)
out=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill $server; rm -rf "$site" "$out"' EXIT
python3 "$stand_in" make "$site" --rate 44100 --channels 2
coproc SERVE { exec python3 "$stand_in" serve "$site"; }
server=$SERVE_PID
read -r port <&"${SERVE[0]}"
export LUMAQI_QURAN_API="http://127.0.0.1:$port/api/v4"
