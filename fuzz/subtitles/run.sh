#!/usr/bin/env bash
# Builds the subtitle reader's libFuzzer target with clang (fuzzer, address
# and undefined-behaviour sanitizers) and runs it for SECONDS (default 60)
# on the checked-in seed corpus. New inputs go to a scratch folder, so the
# checked-in corpus never changes. Exits non-zero when the fuzzer finds a
# crash, a hang (an input taking over 10 s) or a sanitizer report.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I "$repo" "$here/subtitle_reader_fuzz.cpp" "$repo/conversion/subtitle_reader.cpp" \
    -o "$work/subtitle_reader_fuzz"
mkdir -p "$work/corpus" "$work/findings"
status=0
"$work/subtitle_reader_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$work/findings/" "$work/corpus" "$here/corpus" >"$work/log" 2>&1 || status=$?
tail -n 40 "$work/log"
if [[ $status -ne 0 ]]; then
    echo "subtitle reader fuzzing failed; the input that failed:" >&2
    for f in "$work"/findings/*; do
        [[ -e "$f" ]] && od -c "$f" | head -n 40 >&2
    done
fi
exit "$status"
