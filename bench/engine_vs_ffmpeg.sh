#!/usr/bin/env bash
# Times the same conversions through our engine and through the ffmpeg
# program, alternating, five runs each, and prints the medians:
#   CASE ours=SECONDS ffmpeg=SECONDS ratio=R
# (for the memory case the figures are peak resident kilobytes).
# Uses the build in $ORVANTA_BUILD, else build/ of this repository.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ORVANTA_BUILD:-$repo/build}"
bench="$build/bench/engine_bench"
runs="${ORVANTA_BENCH_RUNS:-5}"
[[ -x "$bench" ]] || { echo "missing $bench: build the bench target first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ff=(ffmpeg -nostdin -hide_banner -loglevel error -y)

echo "fixtures in $work ($(nproc) cores)" >&2
"${ff[@]}" -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=10 -f lavfi -i sine=frequency=440:sample_rate=48000:duration=10 \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 "$work/hd.mp4"
for i in 1 2 3 4; do
    "${ff[@]}" -f lavfi -i "sine=frequency=$((300 + 100 * i)):sample_rate=44100:duration=60" -ac 2 "$work/tone$i.wav"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p"; }

# run_case NAME OURS_FUNCTION PEER_FUNCTION: each function prints
# "seconds=S maxrss_kb=K" for one run (the peer side of case c is four
# programs in a row: their seconds add up, the memory is the peak).
declare -A ours_s ours_kb peer_s peer_kb
run_case() {
    local name="$1" ours="$2" peer="$3"
    local os=() ok=() ps=() pk=()
    for ((r = 0; r < runs; r++)); do
        rm -f "$work"/out.*
        local line
        line="$($ours)"
        os+=("$(field seconds <<<"$line")"); ok+=("$(field maxrss_kb <<<"$line")")
        rm -f "$work"/out.*
        line="$($peer)"
        ps+=("$(field seconds <<<"$line")"); pk+=("$(field maxrss_kb <<<"$line")")
    done
    ours_s[$name]="$(printf '%s\n' "${os[@]}" | median)"
    ours_kb[$name]="$(printf '%s\n' "${ok[@]}" | median)"
    peer_s[$name]="$(printf '%s\n' "${ps[@]}" | median)"
    peer_kb[$name]="$(printf '%s\n' "${pk[@]}" | median)"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b > 0) ? a / b : 0 }'; }

ours_a() { "$bench" ours 1 "$work/hd.mp4" "-c:v libx264 -c:a aac" "$work/out.a.mp4"; }
peer_a() { "$bench" peer "${ff[@]}" -i "$work/hd.mp4" -c:v libx264 -c:a aac "$work/out.a.mp4"; }
ours_b() { "$bench" ours 1 "$work/hd.mp4" "-c:v copy -c:a copy" "$work/out.b.mkv"; }
peer_b() { "$bench" peer "${ff[@]}" -i "$work/hd.mp4" -c:v copy -c:a copy "$work/out.b.mkv"; }
ours_c() {
    local args=()
    for i in 1 2 3 4; do args+=("$work/tone$i.wav" "-c:a libmp3lame -threads 1" "$work/out.c$i.mp3"); done
    "$bench" ours 4 "${args[@]}"
}
peer_c() {
    local total=0 peak=0 line
    for i in 1 2 3 4; do
        line="$("$bench" peer "${ff[@]}" -i "$work/tone$i.wav" -c:a libmp3lame -threads 1 "$work/out.c$i.mp3")"
        total="$(awk -v t="$total" -v s="$(field seconds <<<"$line")" 'BEGIN { print t + s }')"
        peak="$(awk -v p="$peak" -v k="$(field maxrss_kb <<<"$line")" 'BEGIN { print (k > p) ? k : p }')"
    done
    echo "seconds=$total maxrss_kb=$peak"
}

run_case a ours_a peer_a
run_case b ours_b peer_b
run_case c ours_c peer_c

printf 'a_1080p_x264_aac ours=%s ffmpeg=%s ratio=%s\n' "${ours_s[a]}" "${peer_s[a]}" "$(ratio "${ours_s[a]}" "${peer_s[a]}")"
printf 'b_1080p_copy_mkv ours=%s ffmpeg=%s ratio=%s\n' "${ours_s[b]}" "${peer_s[b]}" "$(ratio "${ours_s[b]}" "${peer_s[b]}")"
printf 'c_4x60s_wav_mp3_parallel ours=%s ffmpeg=%s ratio=%s\n' "${ours_s[c]}" "${peer_s[c]}" \
    "$(ratio "${ours_s[c]}" "${peer_s[c]}")"
printf 'd_peak_memory_of_a_kb ours=%s ffmpeg=%s ratio=%s\n' "${ours_kb[a]}" "${peer_kb[a]}" \
    "$(ratio "${ours_kb[a]}" "${peer_kb[a]}")"
