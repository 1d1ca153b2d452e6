#!/usr/bin/env bash
# Installs what is missing, builds and runs every test with CTest, then
# builds and runs them once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the fuzz targets for a while (built
# with clang in build-fuzz). Exits non-zero on any failure.
# ORVANTA_SKIP_SANITIZE=1 skips the sanitizer pass and the fuzzing (quick
# local runs); ORVANTA_SKIP_FUZZ=1 skips only the fuzzing.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$repo"

./scripts/install-deps.sh
jobs="$(nproc)"

echo "== Release build and tests"
./scripts/build.sh build Release
(cd build && ctest --output-on-failure -j "$jobs")

if [[ "${ORVANTA_SKIP_SANITIZE:-0}" == "1" ]]; then
    exit 0
fi

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
./scripts/build.sh build-asan RelWithDebInfo -DORVANTA_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leaks made and kept inside third-party libraries only; see the file.
export LSAN_OPTIONS="suppressions=$repo/tests/lsan.supp:print_suppressions=0"
# Every-profile conversions and the source matrix ran in the Release pass; under the sanitizers
# they would only repeat the same engine paths at many times the cost; the
# real-input window tests (gui) and the windows on Wayland (wayland) drive the
# same code through a display; the hidden-browser downloads (browser) run Qt
# WebEngine's own processes.
(cd build-asan && ctest --output-on-failure -j "$jobs" -LE 'allprofiles|matrix|gui|wayland|browser')

if [[ "${ORVANTA_SKIP_FUZZ:-0}" == "1" ]]; then
    exit 0
fi

echo "== Fuzz targets on the seed corpus: 30 s each, the subtitle reader 60 s"
./fuzz/run.sh 30
