#!/usr/bin/env bash
# Times merges of four 10 s 720p clips through `orvanta-cli merge` (parts
# converted in parallel to the common frame, then joined by stream copy)
# against the ffmpeg program doing the same work one step after another
# (each clip scaled to the common frame with the same encoders and rates,
# then the concat demuxer by stream copy): into MP4 (profile 0, H.264/AAC)
# and into Matroska (profile 4, H.264/AC-3). Alternating runs, three each;
# prints the medians:
#   merge ours=SECONDS ffmpeg=SECONDS ratio=R
#   merge_mkv ours=SECONDS ffmpeg=SECONDS ratio=R
# Uses the build in $ORVANTA_BUILD, else build/ of this repository.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/bench/measure.sh"
build="${ORVANTA_BUILD:-$repo/build}"
cli="$build/Orvanta/orvanta-cli"
runs="${ORVANTA_BENCH_RUNS:-3}"
[[ -x "$cli" ]] || { echo "missing $cli: build first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "${work:?}"' EXIT
ff=(ffmpeg -nostdin -hide_banner -loglevel error -y)
echo "fixtures in $work ($(nproc) cores)" >&2
# Four clips of one size, two frame rates and two sample rates: the common
# rates differ from some of the sources, as in a real merge.
for i in 1 2 3 4; do
    rate=$((i % 2 ? 25 : 30))
    sample=$((i % 2 ? 44100 : 48000))
    "${ff[@]}" -f lavfi -i "testsrc2=size=1280x720:rate=$rate:duration=10" \
        -f lavfi -i "sine=frequency=$((300 + 100 * i)):sample_rate=$sample:duration=10" \
        -c:v libx264 -preset veryfast -b:v 2000k -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 "$work/clip$i.mp4"
done

# A program folder of our own, so that nothing of the build's is touched.
home="$work/home"
cp -r "$build/Orvanta/." "${home:?}"

now() { date +%s.%N; }

# ours PROFILE: the four clips merged by orvanta-cli.
ours() {
    rm -rf "${work:?}/ours" && mkdir "$work/ours"
    ORVANTA_HOME="$home" "$cli" merge --profile "$1" --out "$work/ours" \
        "$work/clip1.mp4" "$work/clip2.mp4" "$work/clip3.mp4" "$work/clip4.mp4" >/dev/null 2>"$work/ours.log"
}

# peer EXT AUDIO...: what the merge gives every part, by the ffmpeg program:
# the common frame (all 1280x720), the average video bit rate, the largest
# frame and sample rates, the profile's encoders and audio rate; then the
# concat demuxer by stream copy.
peer() {
    local ext="$1"
    shift
    rm -rf "${work:?}/peer" && mkdir "$work/peer"
    : >"$work/peer/list.txt"
    for i in 1 2 3 4; do
        "${ff[@]}" -i "$work/clip$i.mp4" -vf scale=1280:720 -c:v libx264 -b:v 2000k -r 30 \
            "$@" -ac 2 -ar 48000 "$work/peer/part$i.$ext"
        echo "file '$work/peer/part$i.$ext'" >>"$work/peer/list.txt"
    done
    "${ff[@]}" -f concat -safe 0 -i "$work/peer/list.txt" -c copy "$work/peer/merged.$ext"
}

# compare NAME PROFILE EXT AUDIO...: alternating runs, then the medians.
compare() {
    local name="$1" profile="$2"
    shift 2
    : >"$work/ours.times"
    : >"$work/peer.times"
    for ((r = 0; r < runs; r++)); do
        start=$(now); ours "$profile"; end=$(now)
        awk -v a="$start" -v b="$end" 'BEGIN { print b - a }' >>"$work/ours.times"
        start=$(now); peer "$@"; end=$(now)
        awk -v a="$start" -v b="$end" 'BEGIN { print b - a }' >>"$work/peer.times"
    done
    merged="$(ls "$work/ours"/*)"
    duration="$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$merged")"
    echo "our merged file: $(basename "$merged"), ${duration} s" >&2
    o="$(median <"$work/ours.times")"
    p="$(median <"$work/peer.times")"
    awk -v n="$name" -v o="$o" -v p="$p" 'BEGIN { printf "%s ours=%.2f ffmpeg=%.2f ratio=%.3f\n", n, o, p, o / p }'
}

compare merge 0 mp4 -c:a aac -b:a 128k
compare merge_mkv 4 mkv -c:a ac3 -b:a 192k
