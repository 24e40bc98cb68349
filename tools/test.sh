#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test.
# With --sanitize it also builds and runs the tests under AddressSanitizer and UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"

jobs=$(nproc)
BUILD_DIR="$root/build" bash "$root/tools/build.sh"
(cd "$root/build" && ctest --output-on-failure -j "$jobs" --timeout 300)

if [ "${1:-}" = "--sanitize" ]; then
    BUILD_DIR="$root/build-asan" bash "$root/tools/build.sh" -DKWR_SANITIZE=ON -DKWR_BUILD_BENCH=OFF \
        -DCMAKE_BUILD_TYPE=Debug
    (cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs" --timeout 300)
fi
