#!/usr/bin/env bash
# Times the same conversions through our engine and through a peer (the
# ffmpeg program; HandBrakeCLI for case f), alternating, five runs each, and
# prints the medians:
#   CASE ours=SECONDS ffmpeg=SECONDS ratio=R
# (for the memory case the figures are peak resident kilobytes; case f adds
# the average share of the cores each side kept busy).
# Uses the build in $ORVANTA_BUILD, else build/ of this repository.
# ORVANTA_BENCH_CASES picks cases (default "a b c e f"; d comes with a).
# Case f needs HandBrakeCLI: Debian's handbrake-cli is installed here when
# missing (the benchmark only; the tests never need it).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/bench/measure.sh"
build="${ORVANTA_BUILD:-$repo/build}"
bench="$build/bench/engine_bench"
cli="$build/Orvanta/orvanta-cli"
runs="${ORVANTA_BENCH_RUNS:-5}"
cases="${ORVANTA_BENCH_CASES:-a b c e f}"
[[ -x "$bench" ]] || { echo "missing $bench: build the bench target first" >&2; exit 1; }
wants() { [[ " $cases " == *" $1 "* ]]; }
if wants f && ! command -v HandBrakeCLI >/dev/null; then
    echo "installing handbrake-cli for case f" >&2
    apt-get install -y --no-install-recommends handbrake-cli >&2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ff=(ffmpeg -nostdin -hide_banner -loglevel error -y)

echo "fixtures in $work ($(nproc) cores)" >&2
if wants a || wants b; then
    "${ff[@]}" -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=10 \
        -f lavfi -i sine=frequency=440:sample_rate=48000:duration=10 \
        -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 "$work/hd.mp4"
fi
if wants c; then
    for i in 1 2 3 4; do
        "${ff[@]}" -f lavfi -i "sine=frequency=$((300 + 100 * i)):sample_rate=44100:duration=60" -ac 2 "$work/tone$i.wav"
    done
fi
if wants e; then
    "${ff[@]}" -f lavfi -i testsrc2=size=1920x1080:rate=30:duration=10 \
        -f lavfi -i sine=frequency=440:sample_rate=48000:duration=10 \
        -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 "$work/hd30.mp4"
fi
if wants f; then
    mkdir -p "$work/clips"
    for i in 1 2 3 4 5 6 7 8; do
        "${ff[@]}" -f lavfi -i "testsrc2=size=1280x720:rate=30:duration=10" \
            -f lavfi -i "sine=frequency=$((200 + 50 * i)):sample_rate=48000:duration=10" \
            -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 "$work/clips/clip$i.mp4"
    done
fi


# run_case NAME OURS_FUNCTION PEER_FUNCTION: each function prints
# "seconds=S maxrss_kb=K" for one run (the peer side of case c is four
# programs in a row: their seconds add up, the memory is the peak).
declare -A ours_s ours_kb ours_busy peer_s peer_kb peer_busy
cores="$(nproc)"
run_case() {
    local name="$1" ours="$2" peer="$3"
    local os=() ok=() ob=() ps=() pk=() pb=()
    for ((r = 0; r < runs; r++)); do
        rm -rf "$work"/out.* "$work"/outdir
        local line
        line="$($ours)"
        os+=("$(field seconds <<<"$line")"); ok+=("$(field maxrss_kb <<<"$line")"); ob+=("$(busy "$line")")
        rm -rf "$work"/out.* "$work"/outdir
        line="$($peer)"
        ps+=("$(field seconds <<<"$line")"); pk+=("$(field maxrss_kb <<<"$line")"); pb+=("$(busy "$line")")
    done
    ours_s[$name]="$(printf '%s\n' "${os[@]}" | median)"
    ours_kb[$name]="$(printf '%s\n' "${ok[@]}" | median)"
    ours_busy[$name]="$(printf '%s\n' "${ob[@]}" | median)"
    peer_s[$name]="$(printf '%s\n' "${ps[@]}" | median)"
    peer_kb[$name]="$(printf '%s\n' "${pk[@]}" | median)"
    peer_busy[$name]="$(printf '%s\n' "${pb[@]}" | median)"
}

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
# 1080p 30 fps down to 720p at 23.976 fps, x264 at 4000k and AAC. The
# ffmpeg program reads "23.976" as 2997/125; it is given the exact rate.
ours_e() { "$bench" ours 1 "$work/hd30.mp4" "-vf scale=1280:720 -r 23.976 -c:v libx264 -b:v 4000k -c:a aac" \
    "$work/out.e.mp4"; }
peer_e() { "$bench" peer "${ff[@]}" -i "$work/hd30.mp4" -vf scale=1280:720 -r 24000/1001 -c:v libx264 -b:v 4000k \
    -c:a aac "$work/out.e.mp4"; }
# Eight 720p 30 fps clips through the "HD MP4 - 720p" profile (1280x720,
# 23.976 fps as the builder writes it, x264 4000k, AAC 160k 48 kHz stereo),
# four at once, against HandBrakeCLI converting them one after another
# with the same values.
ours_f() {
    local home="$work/home"  # the program folder: the shipped catalog, fresh settings
    rm -rf "$home"
    mkdir -p "$home" "$work/outdir"
    cp "$build/Orvanta/format.dat" "$home/"
    ORVANTA_HOME="$home" XDG_RUNTIME_DIR="$home" "$bench" peer "$cli" convert --profile 30 --out "$work/outdir" \
        --parallel 4 "$work"/clips/clip*.mp4 2>/dev/null | tail -n 1
}
peer_f() {
    mkdir -p "$work/outdir"
    for i in 1 2 3 4 5 6 7 8; do
        "$bench" peer HandBrakeCLI -i "$work/clips/clip$i.mp4" -o "$work/outdir/clip$i.mp4" -e x264 -b 4000 \
            -w 1280 -l 720 --crop 0:0:0:0 -r 23.976 --cfr -E av_aac -B 160 -R 48 --mixdown stereo 2>/dev/null | tail -n 1
    done | sum_runs
}

if wants a; then
    run_case a ours_a peer_a
    printf 'a_1080p_x264_aac ours=%s ffmpeg=%s ratio=%s\n' "${ours_s[a]}" "${peer_s[a]}" \
        "$(ratio "${ours_s[a]}" "${peer_s[a]}")"
    printf 'd_peak_memory_of_a_kb ours=%s ffmpeg=%s ratio=%s\n' "${ours_kb[a]}" "${peer_kb[a]}" \
        "$(ratio "${ours_kb[a]}" "${peer_kb[a]}")"
fi
if wants b; then
    run_case b ours_b peer_b
    printf 'b_1080p_copy_mkv ours=%s ffmpeg=%s ratio=%s\n' "${ours_s[b]}" "${peer_s[b]}" \
        "$(ratio "${ours_s[b]}" "${peer_s[b]}")"
fi
if wants c; then
    run_case c ours_c peer_c
    printf 'c_4x60s_wav_mp3_parallel ours=%s ffmpeg=%s ratio=%s\n' "${ours_s[c]}" "${peer_s[c]}" \
        "$(ratio "${ours_s[c]}" "${peer_s[c]}")"
fi
if wants e; then
    run_case e ours_e peer_e
    printf 'e_1080p30_to_720p23.976_x264_aac ours=%s ffmpeg=%s ratio=%s (target <= 1.05)\n' "${ours_s[e]}" \
        "${peer_s[e]}" "$(ratio "${ours_s[e]}" "${peer_s[e]}")"
fi
if wants f; then
    run_case f ours_f peer_f
    printf 'f_8x720p_hd_profile_parallel4 ours=%s handbrake=%s ratio=%s (target <= 0.33) busy_ours=%s busy_handbrake=%s\n' \
        "${ours_s[f]}" "${peer_s[f]}" "$(ratio "${ours_s[f]}" "${peer_s[f]}")" "${ours_busy[f]}" "${peer_busy[f]}"
fi
