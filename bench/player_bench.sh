#!/usr/bin/env bash
# CPU time of playing a 10 s 1080p H.264 clip with sound to its end: our
# player (bench/player_play, drawing into a 960 x 540 window) against ffplay
# on the same clip in a window of the same size, both on one Xvfb display,
# SDL's dummy audio driver, alternating, three runs each; then a 60 s clip
# through our player for the pictures' distance from the audio clock. Prints
#   player ours_cpu=S ffplay_cpu=S
#   player cpu_ratio=R av_drift_ms=D
# (medians of user+system seconds; D the largest drift of the 60 s run).
# Uses the build in $ORVANTA_BUILD, else build/ of this repository.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORVANTA_BUILD:-$repo/build}"
play="$build/bench/player_play"
runs="${ORVANTA_BENCH_RUNS:-3}"
[[ -x "$play" ]] || { echo "missing $play: build the player_play target first" >&2; exit 1; }
command -v ffplay >/dev/null || { echo "ffplay (Debian's ffmpeg package) is missing" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
ff=(ffmpeg -nostdin -hide_banner -loglevel error -y)
"${ff[@]}" -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=10 \
    -f lavfi -i sine=frequency=440:sample_rate=48000:duration=10 \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 "$work/hd.mp4"
"${ff[@]}" -f lavfi -i testsrc2=size=640x360:rate=25:duration=60 \
    -f lavfi -i sine=frequency=440:sample_rate=48000:duration=60 \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 "$work/long.mp4"

# A display of its own (the number Xvfb picks).
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -u "$fd" display
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# cpu_of COMMAND...: user+system seconds the command used.
cpu_of() {
    /usr/bin/time -f "%U %S" -o "$work/time" "$@" >"$work/out" 2>/dev/null
    awk '{ print $1 + $2 }' "$work/time"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/ours"
: >"$work/peer"
for ((i = 0; i < runs; i++)); do
    cpu_of "$play" "$work/hd.mp4" 960 540 >>"$work/ours"
    cp "$work/out" "$work/hd_out"
    cpu_of ffplay -autoexit -nostats -loglevel error -x 960 -y 540 "$work/hd.mp4" >>"$work/peer"
done
ours="$(median <"$work/ours")"
peer="$(median <"$work/peer")"
"$play" "$work/long.mp4" 640 360 >"$work/long_out"
drift="$(awk '{ for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == "av_drift_max_ms") print kv[2] } }' "$work/long_out")"
echo "player ours_cpu=$ours ffplay_cpu=$peer (1080p run: $(cat "$work/hd_out"))" >&2
echo "player 60s run: $(cat "$work/long_out")" >&2
echo "player cpu_ratio=$(awk -v a="$ours" -v b="$peer" 'BEGIN { printf "%.2f", a / b }') av_drift_ms=$drift"
