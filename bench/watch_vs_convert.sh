#!/usr/bin/env bash
# Times `orvanta-cli watch` from dropping 16 clips into its watched folder
# (moved in from a folder of the same file system, as a file manager drops
# them) to the last output, against `orvanta-cli convert --parallel` of the
# same clips from its start to its end. Same profile (ORVANTA_BENCH_PROFILE,
# default 1: MPEG-4 video, which encodes every picture; profile 0 copies
# H.264), same parallel count (ORVANTA_BENCH_PARALLEL, default 4);
# alternating runs, three each (ORVANTA_BENCH_RUNS); prints the medians:
#   watch ours=SECONDS convert=SECONDS ratio=R
# Uses the build in $ORVANTA_BUILD, else build/ of this repository.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/bench/measure.sh"
build="${ORVANTA_BUILD:-$repo/build}"
cli="$build/Orvanta/orvanta-cli"
runs="${ORVANTA_BENCH_RUNS:-3}"
parallel="${ORVANTA_BENCH_PARALLEL:-4}"
profile="${ORVANTA_BENCH_PROFILE:-1}"
clips=16
[[ -x "$cli" ]] || { echo "missing $cli: build first" >&2; exit 1; }

work="$(mktemp -d)"
watcher=""
cleanup() {
    if [[ -n "$watcher" ]]; then kill -KILL "$watcher" 2>/dev/null || true; fi
    rm -rf "${work:?}"
}
trap cleanup EXIT
ff=(ffmpeg -nostdin -hide_banner -loglevel error -y)
echo "fixtures in $work ($(nproc) cores, $clips clips, $parallel at once)" >&2
"${ff[@]}" -f lavfi -i "testsrc2=size=1280x720:rate=25:duration=6" -f lavfi -i "sine=frequency=440:duration=6" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac -b:a 128k -ac 2 -shortest "$work/clip.mp4"
mkdir "$work/sources"
for ((i = 1; i <= clips; i++)); do cp "$work/clip.mp4" "$work/sources/clip$i.mp4"; done

# A program folder of our own, so that nothing of the build's is touched.
home="$work/home"
cp -r "$build/Orvanta/." "$home"

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { print b - a }'; }
count() { grep -c "$1" "$2" 2>/dev/null || true; }

convert_run() {
    rm -rf "${work:?}/out" && mkdir "$work/out"
    ORVANTA_HOME="$home" "$cli" convert --profile "$profile" --parallel "$parallel" --out "$work/out" \
        "$work"/sources/*.mp4 >/dev/null 2>"$work/convert.log"
}

# Waits (polling: this is the measurement, not a test) until file holds
# n lines matching pattern.
wait_for() {
    local pattern="$1" n="$2" file="$3"
    while (($(count "$pattern" "$file") < n)); do
        if ! kill -0 "$watcher" 2>/dev/null; then echo "watch ended early:" >&2; cat "$work/watch.log" >&2; exit 1; fi
        sleep 0.01
    done
}

# Prints the seconds from the drop to the last output.
watch_run() {
    rm -rf "${work:?}/in" "${work:?}/out" "${work:?}/drop"
    mkdir "$work/in" "$work/out" "$work/drop"
    cp "$work"/sources/*.mp4 "$work/drop/"
    ORVANTA_HOME="$home" "$cli" watch --json --profile "$profile" --parallel "$parallel" --out "$work/out" "$work/in" \
        >"$work/watch.events" 2>"$work/watch.log" &
    watcher=$!
    wait_for '"event":"watching"' 1 "$work/watch.events"
    local start end
    start=$(now)
    mv "$work"/drop/*.mp4 "$work/in/"
    wait_for '"event":"done"' "$clips" "$work/watch.events"
    end=$(now)
    kill -INT "$watcher"
    wait "$watcher" || true
    watcher=""
    if (($(count '"event":"failed"' "$work/watch.events") > 0)); then cat "$work/watch.events" >&2; exit 1; fi
    elapsed "$start" "$end"
}

: >"$work/watch.times"
: >"$work/convert.times"
for ((r = 0; r < runs; r++)); do
    watch_run >>"$work/watch.times"
    start=$(now); convert_run; end=$(now)
    elapsed "$start" "$end" >>"$work/convert.times"
done
outputs="$(find "$work/out" -name '*.mp4' | wc -l)"
[[ "$outputs" -eq "$clips" ]] || { echo "convert wrote $outputs of $clips files" >&2; exit 1; }
w="$(median <"$work/watch.times")"
c="$(median <"$work/convert.times")"
awk -v w="$w" -v c="$c" 'BEGIN { printf "watch ours=%.2f convert=%.2f ratio=%.3f\n", w, c, w / c }'
