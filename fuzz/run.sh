#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz and runs each for a
# while on the checked-in seed corpus: fuzz/run.sh [SECONDS] (30 by default;
# the subtitle reader, the largest grammar, gets twice that). Two targets run
# at a time. New inputs go to a scratch corpus, never into
# fuzz/corpus; a crashing input is kept in build-fuzz/artifacts/. Exits
# non-zero when a target finds a fault.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
seconds="${1:-30}"
build="$repo/build-fuzz"

generator=()
if command -v ninja >/dev/null 2>&1 && [[ ! -f "$build/Makefile" ]]; then
    generator=(-G Ninja)
fi
cmake -S "$here" -B "$build" "${generator[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts"
# FFmpeg's own one-off allocations are not ours to chase here.
export LSAN_OPTIONS="suppressions=$repo/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Targets that get a multiple of the time.
declare -A longer=([fuzz_subtitles]=2)
seconds_of() {
    echo $((seconds * ${longer[$1]:-1}))
}

run_target() {
    local name="$1" short="${1#fuzz_}"
    local dict=()
    if [[ -f "$here/dict/$short.dict" ]]; then
        dict=(-dict="$here/dict/$short.dict")
    fi
    mkdir -p "$scratch/$name"
    "$build/$name" -max_total_time="$(seconds_of "$name")" -timeout=10 -rss_limit_mb=2048 -max_len=1048576 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "${dict[@]}" \
        "$scratch/$name" "$here/corpus/$short" >"$scratch/$name.log" 2>&1
}

status=0
report() {
    local name="$1" rc="$2"
    local execs
    execs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$scratch/$name.log" | grep -o '[0-9]*$' || true)"
    if [[ "$rc" -eq 0 ]]; then
        echo "fuzz $name: ${execs:-?} runs in $(seconds_of "$name") s, no finding"
    else
        echo "fuzz $name: FAILED (exit $rc) after ${execs:-?} runs; log:"
        tail -n 60 "$scratch/$name.log"
        status=1
    fi
}

targets=(fuzz_info_fields fuzz_ini fuzz_catalog fuzz_probe fuzz_subtitles)
for ((i = 0; i < ${#targets[@]}; i += 2)); do
    pair=("${targets[@]:i:2}")
    pids=()
    for name in "${pair[@]}"; do
        run_target "$name" &
        pids+=($!)
    done
    for k in "${!pair[@]}"; do
        rc=0
        wait "${pids[$k]}" || rc=$?
        report "${pair[$k]}" "$rc"
    done
done
exit "$status"
