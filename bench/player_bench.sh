#!/usr/bin/env bash
# CPU time of playing a 10 s 1080p H.264 clip with sound to its end: our
# player (bench/player_play, drawing into a 960 x 540 window) against ffplay
# on the same clip in a window of the same size, both on one Xvfb display,
# SDL's dummy audio driver, alternating, three runs each; then a 60 s clip
# through our player for the pictures' distance from the audio clock; then a
# noisy 10 s 1280x720 30 fps clip the way the preview window plays a video
# (bench/player_window_play: the player's sound and clock, the window's own
# decoding on each position event) against ffplay in a window of the preview's
# picture size, alternating, three runs each. Prints
#   player ours_cpu=S ffplay_cpu=S
#   player cpu_ratio=R av_drift_ms=D
#   player window720p30 shown=N of=M longest_gap_ms=G cpu_ratio=R
# (medians of user+system seconds; D the largest drift of the 60 s run; N the
# fewest pictures painted in a run, M the clip's frames, G the longest time
# between two painted pictures over the runs).
# Uses the build in $ORVANTA_BUILD, else build/ of this repository.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/bench/measure.sh"
build="${ORVANTA_BUILD:-$repo/build}"
play="$build/bench/player_play"
window_play="$build/bench/player_window_play"
runs="${ORVANTA_BENCH_RUNS:-3}"
[[ -x "$play" ]] || { echo "missing $play: build the player_play target first" >&2; exit 1; }
[[ -x "$window_play" ]] || { echo "missing $window_play: build the player_window_play target first" >&2; exit 1; }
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
"${ff[@]}" -f lavfi -i testsrc2=size=1280x720:rate=30:duration=10,noise=alls=20:allf=t \
    -f lavfi -i sine=frequency=440:sample_rate=48000:duration=10 \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 "$work/w720.mp4"
frames720="$(ffprobe -v error -count_packets -select_streams v:0 -show_entries stream=nb_read_packets \
    -of csv=p=0 "$work/w720.mp4")"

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

# The preview window's picture area at its size of creation: 689 x 401.
: >"$work/window_ours"
: >"$work/window_peer"
: >"$work/window_runs"
for ((i = 0; i < runs; i++)); do
    cpu_of "$window_play" "$work/w720.mp4" 689 401 >>"$work/window_ours"
    cat "$work/out" >>"$work/window_runs"
    cpu_of ffplay -autoexit -nostats -loglevel error -x 689 -y 401 "$work/w720.mp4" >>"$work/window_peer"
done
window_ours="$(median <"$work/window_ours")"
window_peer="$(median <"$work/window_peer")"
shown="$(field shown <"$work/window_runs" | sort -g | head -n 1)"
gap="$(field longest_gap_ms <"$work/window_runs" | sort -g | tail -n 1)"

echo "player ours_cpu=$ours ffplay_cpu=$peer (1080p run: $(cat "$work/hd_out"))" >&2
drift="$(field av_drift_max_ms <"$work/long_out")"
echo "player 60s run: $(cat "$work/long_out")" >&2
echo "player window720p30 ours_cpu=$window_ours ffplay_cpu=$window_peer (runs: $(tr '\n' ' ' <"$work/window_runs"))" >&2
echo "player cpu_ratio=$(awk -v a="$ours" -v b="$peer" 'BEGIN { printf "%.2f", a / b }') av_drift_ms=$drift"
echo "player window720p30 shown=$shown of=$frames720 longest_gap_ms=$gap cpu_ratio=$(awk -v a="$window_ours" -v b="$window_peer" 'BEGIN { printf "%.2f", a / b }')"
