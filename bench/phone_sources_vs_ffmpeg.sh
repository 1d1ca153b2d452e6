#!/usr/bin/env bash
# Times what phone and camera sources cost on top of a plain conversion,
# through our engine and through the ffmpeg program on the same job,
# alternating, five runs each, and prints the medians:
#   hdr ratio=R ours=SECONDS ffmpeg=SECONDS
#       a 1080p 10-bit HEVC PQ clip tone-mapped to 8-bit BT.709 (our engine
#       on its own; the ffmpeg program given the zscale/tonemap chain)
#   rotate ratio=R ours=SECONDS ffmpeg=SECONDS
#       a 1080p H.264 clip stored sideways with a display matrix, written
#       upright (both turn it by the matrix on their own)
# The encoder is MPEG-4 Part 2 at a fixed quantiser, fast enough that the
# tone mapping and the turn are most of the work: a slow encoder would
# hide what they cost. Target: each ratio <= 1.05.
# Uses the build in $ORVANTA_BUILD, else build/ of this repository.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/bench/measure.sh"
build="${ORVANTA_BUILD:-$repo/build}"
bench="$build/bench/engine_bench"
runs="${ORVANTA_BENCH_RUNS:-5}"
[[ -x "$bench" ]] || { echo "missing $bench: build the bench target first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "${work:?}"' EXIT
ff=(ffmpeg -nostdin -hide_banner -loglevel error -y)
tonemap="zscale=t=linear:npl=100,format=gbrpf32le,zscale=p=bt709,tonemap=hable:desat=0,zscale=t=bt709:m=bt709:r=tv,format=yuv420p"

echo "fixtures in $work ($(nproc) cores)" >&2
"${ff[@]}" -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=6 -pix_fmt yuv420p10le -c:v libx265 \
    -preset ultrafast -x265-params log-level=error:colorprim=bt2020:transfer=smpte2084:colormatrix=bt2020nc \
    -color_primaries bt2020 -color_trc smpte2084 -colorspace bt2020nc "$work/pq.mp4"
"${ff[@]}" -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=10 -c:v libx264 -preset veryfast \
    -pix_fmt yuv420p "$work/stored.mp4"
# The mp4 muxer writes the display matrix from the rotate tag.
"${ff[@]}" -i "$work/stored.mp4" -c copy -metadata:s:v rotate=90 "$work/portrait.mp4"

seconds() { sed -n 's/.*seconds=\([0-9.]*\) .*/\1/p' | head -n 1; }
encode=(-c:v mpeg4 -qscale:v 5)

ours_hdr() { "$bench" ours 1 "$work/pq.mp4" "-c:v mpeg4 -qscale 5" "$work/out.ours.mp4"; }
peer_hdr() { "$bench" peer "${ff[@]}" -i "$work/pq.mp4" -vf "$tonemap" "${encode[@]}" "$work/out.peer.mp4"; }
ours_rotate() { "$bench" ours 1 "$work/portrait.mp4" "-c:v mpeg4 -qscale 5" "$work/out.ours.mp4"; }
peer_rotate() { "$bench" peer "${ff[@]}" -i "$work/portrait.mp4" "${encode[@]}" "$work/out.peer.mp4"; }

# run_case NAME: alternating runs of ours_NAME and peer_NAME, then the line.
run_case() {
    local name="$1" o p
    : >"$work/ours.times"
    : >"$work/peer.times"
    for ((r = 0; r < runs; r++)); do
        rm -f "$work"/out.*
        "ours_$name" | seconds >>"$work/ours.times"
        rm -f "$work"/out.*
        "peer_$name" | seconds >>"$work/peer.times"
    done
    o="$(median <"$work/ours.times")"
    p="$(median <"$work/peer.times")"
    awk -v n="$name" -v o="$o" -v p="$p" \
        'BEGIN { printf "%s ratio=%.3f ours=%.3f ffmpeg=%.3f (target <= 1.05)\n", n, (p > 0) ? o / p : 0, o, p }'
}

run_case hdr
run_case rotate
