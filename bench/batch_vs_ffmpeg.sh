#!/usr/bin/env bash
# A batch in one orvanta-cli process against the same work in separate
# processes, side by side in one run, medians of ORVANTA_BENCH_RUNS (3):
#   batch parallel_ratio=R   eight noisy 10 s 720p clips through the
#                            "HD MP4 - 720p" profile, --parallel 4, against
#                            xargs -P 4 running the ffmpeg program with the
#                            options the dry run prints (wall time)
#   batch handbrake_ratio=R  the same eight, our automatic task count,
#                            against HandBrakeCLI one after another with the
#                            profile's rates (wall time)
#   single cli_ratio=R       one noisy 10 s 1080p30 clip through the whole
#                            CLI to the same profile, against the ffmpeg
#                            program with the dry run's options (wall time)
#   batch memory_ratio=R     peak resident memory of ten such 1080p tasks in
#                            one process (--parallel 10) against the sum of
#                            ten ffmpeg programs' peaks
# Each line adds the share of the machine's cores each side kept busy.
# Uses the build in $ORVANTA_BUILD, else build/ of this repository.
# HandBrakeCLI comes from Debian's handbrake-cli, installed here when
# missing (the benchmark only; the tests never need it).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/bench/measure.sh"
build="${ORVANTA_BUILD:-$repo/build}"
measure="$build/bench/engine_bench"
cli="$build/Orvanta/orvanta-cli"
runs="${ORVANTA_BENCH_RUNS:-3}"
profile=30
[[ -x "$measure" && -x "$cli" ]] || { echo "build the bench and orvanta-cli targets first" >&2; exit 1; }
if ! command -v HandBrakeCLI >/dev/null; then
    echo "installing handbrake-cli" >&2
    apt-get install -y --no-install-recommends handbrake-cli >&2
fi

work="$(mktemp -d)"
trap 'rm -rf "${work:?}"' EXIT
ff=(ffmpeg -nostdin -hide_banner -loglevel error -y)
cores="$(nproc)"
echo "fixtures in $work ($cores cores)" >&2
mkdir -p "$work/clips" "$work/big" "$work/home"
# Camera-like noise keeps the encoders honest: a test pattern alone
# compresses to nothing.
for i in 1 2 3 4 5 6 7 8; do
    "${ff[@]}" -f lavfi -i "testsrc2=size=1280x720:rate=30:duration=10,noise=alls=25:allf=t" \
        -f lavfi -i "sine=frequency=$((200 + 50 * i)):sample_rate=48000:duration=10" \
        -c:v libx264 -preset veryfast -b:v 4M -pix_fmt yuv420p -c:a aac -b:a 128k "$work/clips/clip$i.mp4" &
done
"${ff[@]}" -f lavfi -i "testsrc2=size=1920x1080:rate=30:duration=10,noise=alls=25:allf=t" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=10" \
    -c:v libx264 -preset veryfast -b:v 8M -pix_fmt yuv420p -c:a aac -b:a 128k "$work/big/hd1.mp4"
wait
for i in 2 3 4 5 6 7 8 9 10; do cp "$work/big/hd1.mp4" "$work/big/hd$i.mp4"; done
cp "$build/Orvanta/format.dat" "$work/home/"  # the program folder: the shipped catalog, fresh settings

ours() { ORVANTA_HOME="$work/home" XDG_RUNTIME_DIR="$work/home" "$measure" peer "$cli" "$@" 2>/dev/null | tail -n 1; }
# The output options the dry run prints for FILE, one word a line (the
# filter chain's quotes are the engine's, not a shell's).
dry_options() {
    ORVANTA_HOME="$work/home" XDG_RUNTIME_DIR="$work/home" "$cli" convert --profile "$profile" --out "$work/out" \
        --dry-run "$1" | sed -n 's/^output options: *//p' | tr -d '"' | tr ' ' '\n' | sed '/^$/d'
}
mapfile -t options720 < <(dry_options "$work/clips/clip1.mp4")
mapfile -t options1080 < <(dry_options "$work/big/hd1.mp4")
printf 'dry run options: %s\n' "${options720[*]}" >&2

fresh_out() { rm -rf "${work:?}/out"; mkdir -p "$work/out"; }

ours_parallel() { fresh_out; ours convert --profile "$profile" --out "$work/out" --parallel 4 "$work"/clips/clip*.mp4; }
peer_parallel() {
    fresh_out
    # xargs runs the programs; the measured child's times include theirs.
    "$measure" peer xargs -P 4 -I{} sh -c 'exec "$@" "$0"' "$work/out/{}" "${ff[@]}" -i "$work/clips/{}" \
        "${options720[@]}" < <(cd "$work/clips" && ls clip*.mp4)
}
ours_auto() { fresh_out; ours convert --profile "$profile" --out "$work/out" "$work"/clips/clip*.mp4; }
peer_handbrake() {
    fresh_out
    for i in 1 2 3 4 5 6 7 8; do
        "$measure" peer HandBrakeCLI -i "$work/clips/clip$i.mp4" -o "$work/out/clip$i.mp4" -e x264 -b 4000 \
            -w 1280 -l 720 --crop 0:0:0:0 -r 23.976 --cfr -E av_aac -B 160 -R 48 --mixdown stereo 2>/dev/null |
            tail -n 1
    done | sum_runs
}
ours_single() { fresh_out; ours convert --profile "$profile" --out "$work/out" "$work/big/hd1.mp4"; }
peer_single() { fresh_out; "$measure" peer "${ff[@]}" -i "$work/big/hd1.mp4" "${options1080[@]}" "$work/out/hd1.mp4"; }
ours_memory() { fresh_out; ours convert --profile "$profile" --out "$work/out" --parallel 10 "$work"/big/hd*.mp4; }
peer_memory() {
    fresh_out
    for i in 1 2 3 4 5 6 7 8 9 10; do
        "$measure" peer "${ff[@]}" -i "$work/big/hd$i.mp4" "${options1080[@]}" "$work/out/hd$i.mp4"
    done | sum_runs add_peaks
}

# run_line NAME KEY OURS PEER: alternates the sides, prints the medians of
# KEY (seconds or maxrss_kb) and of the cores each side kept busy.
run_line() {
    local name="$1" key="$2" ours_fn="$3" peer_fn="$4" line
    local o=() p=() ob=() pb=()
    for ((r = 0; r < runs; r++)); do
        line="$($ours_fn)"; o+=("$(field "$key" <<<"$line")"); ob+=("$(busy "$line")")
        line="$($peer_fn)"; p+=("$(field "$key" <<<"$line")"); pb+=("$(busy "$line")")
    done
    local om pm
    om="$(printf '%s\n' "${o[@]}" | median)"
    pm="$(printf '%s\n' "${p[@]}" | median)"
    printf '%s=%s ours=%s peer=%s busy_ours=%s busy_peer=%s\n' "$name" "$(ratio "$om" "$pm")" "$om" "$pm" \
        "$(printf '%s\n' "${ob[@]}" | median)" "$(printf '%s\n' "${pb[@]}" | median)"
}

lines="${ORVANTA_BENCH_LINES:-parallel handbrake single memory}"
wants() { [[ " $lines " == *" $1 "* ]]; }
wants parallel && run_line "batch parallel_ratio" seconds ours_parallel peer_parallel
wants handbrake && run_line "batch handbrake_ratio" seconds ours_auto peer_handbrake
wants single && run_line "single cli_ratio" seconds ours_single peer_single
wants memory && run_line "batch memory_ratio" maxrss_kb ours_memory peer_memory
exit 0
