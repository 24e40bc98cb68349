#!/usr/bin/env bash
# Builds the configuration layer's libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time.
#   FUZZ_BUILD_DIR   build folder (default: build-fuzz in the tree)
#   FUZZ_SECONDS     time per target (default: 30)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
targets=(fuzz_dcf_unpack fuzz_template_reader fuzz_xml_rules)

# clang and its libFuzzer runtime, besides the project's own packages.
bash "$root/tools/install-deps.sh"
if ! command -v clang++ >/dev/null 2>&1 || ! dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
        clang libclang-rt-14-dev
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKWR_FUZZ=ON -DKWR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

fixtures=$root/tests/fixtures/config
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Seed corpora from the fixtures.
mkdir -p "$work/fuzz_dcf_unpack" "$work/fuzz_template_reader" "$work/fuzz_xml_rules"
cp "$fixtures"/*.dcf "$work/fuzz_dcf_unpack/"
cp "$fixtures"/*.tpl "$work/fuzz_template_reader/"
{ printf 'e:[FFN=K]:<wlan><inf[id=1]><ssid>\n'; cat "$fixtures/kwr5170-config.xml"; } \
    >"$work/fuzz_xml_rules/seed-own-rule"
{ printf '\x1e\x01\x01'; cat "$fixtures/kwr5170-config.xml"; } >"$work/fuzz_xml_rules/seed-rule-30"

# Inputs that fail are kept in the build folder.
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"
status=0
for t in "${targets[@]}"; do
    echo "== $t (${seconds}s)"
    if ! (cd "$work" && "$build/bin/$t" -max_total_time="$seconds" -timeout=10 \
            -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/$t-" "$work/$t" 2>"$work/$t.log"); then
        status=1
        tail -40 "$work/$t.log"
        echo "failing input kept in $artifacts"
    else
        grep -E "^stat::number_of_executed_units|Done [0-9]+ runs" "$work/$t.log" || true
    fi
done
exit $status
