#!/usr/bin/env bash
# Builds the libFuzzer targets (the configuration layer's readers and the SNMP reply path) with
# clang (AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a bounded time.
#   FUZZ_BUILD_DIR   build folder (default: build-fuzz in the tree)
#   FUZZ_SECONDS     time per target (default: 30)
#   FUZZ_TARGETS     the targets to run, separated by blanks (default: all)
#   FUZZ_PARALLEL    1: run the targets side by side instead of one after the other
#   FUZZ_TIMEOUT     seconds one input may take before it counts as a hang (default: 10; raise it
#                    on a loaded machine)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
unit_timeout=${FUZZ_TIMEOUT:-10}
read -r -a targets <<<"${FUZZ_TARGETS:-fuzz_dcf_unpack fuzz_template_reader fuzz_xml_rules fuzz_snmp_reply}"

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
# SNMP replies: a shape octet, then the datagram (scalars of every syntax; a table row; a report;
# noSuchName).
mkdir -p "$work/fuzz_snmp_reply"
python3 - "$work/fuzz_snmp_reply" <<'PY'
import os, sys
def tlv(tag, body):
    n = len(body)
    head = bytes([n]) if n < 128 else bytes([0x80 | len(n.to_bytes(4, 'big').lstrip(b'\0'))]) + n.to_bytes(4, 'big').lstrip(b'\0')
    return bytes([tag]) + head + body
def integer(v, tag=2):
    return tlv(tag, v.to_bytes(max(1, (v.bit_length() + 8) // 8), 'big', signed=True))
def oid(text):
    ids = [int(x) for x in text.split('.')]
    out = bytearray([ids[0] * 40 + ids[1]])
    for v in ids[2:]:
        chunk = [v & 0x7F]
        v >>= 7
        while v:
            chunk.insert(0, 0x80 | (v & 0x7F))
            v >>= 7
        out += bytes(chunk)
    return tlv(6, bytes(out))
def message(pdu_tag, binds, status=0, index=0, version=1):
    vbs = b''.join(tlv(0x30, oid(o) + v) for o, v in binds)
    pdu = tlv(pdu_tag, integer(1234) + integer(status) + integer(index) + tlv(0x30, vbs))
    return tlv(0x30, integer(version) + tlv(4, b'tolvex') + pdu)
values = [integer(1), integer(-5), tlv(4, b'\x80'), tlv(4, b'abc'), tlv(5, b''),
          oid('1.3.6.1.2.1'), tlv(0x40, bytes([10, 0, 0, 1])), integer(7, 0x41), integer(8, 0x42),
          integer(360000, 0x43), tlv(0x44, b'\x01\x02'), tlv(0x40, bytes([1, 2, 3, 4])),
          integer(5000000000, 0x46), integer(9, 0x47), tlv(4, bytes(8)), tlv(4, bytes(6)),
          tlv(4, bytes([7, 219, 12, 21, 10, 20, 30, 5, 43, 8, 0])), tlv(4, bytes(8)),
          tlv(4, b'text')]
scalars = [('1.3.6.1.4.1.99999.1.%d.0' % (i + 1), v) for i, v in enumerate(values)]
row = '.4.97.98.99.100.5.1.2.3.4.5'
table = [('1.3.6.1.4.1.99999.2.1.2' + row, tlv(4, b'k')),
         ('1.3.6.1.4.1.99999.2.1.3' + row, tlv(4, b'v')),
         ('1.3.6.1.4.1.99999.2.1.4' + row, integer(1, 0x46))]
seeds = {
    'scalars': b'\x00' + message(0xA2, scalars),
    'table-octets': bytes([1 | (3 << 1) | (3 << 4)]) + message(0xA2, table),
    'report': b'\x00' + message(0xA8, [('1.3.6.1.6.3.15.1.1.4.0', integer(3, 0x41))]),
    'nosuchname': b'\x01' + message(0xA2, table, status=2, index=1, version=0),
}
for name, data in seeds.items():
    with open(os.path.join(sys.argv[1], 'seed-' + name), 'wb') as f:
        f.write(data)
PY

# Inputs that fail are kept in the build folder.
artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"
run() {
    local t=$1
    (cd "$work" && "$build/bin/$t" -max_total_time="$seconds" -timeout="$unit_timeout" \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/$t-" "$work/$t" \
        2>"$work/$t.log")
}
# Runs, coverage and the final state of each target; the whole log of a failing one.
report() {
    local t=$1 rc=$2
    echo "== $t (${seconds}s)"
    if [ "$rc" -ne 0 ]; then
        tail -40 "$work/$t.log"
        echo "failing input kept in $artifacts"
    else
        grep -E "^#[0-9]+[[:space:]]+DONE|^stat::number_of_executed_units|Done [0-9]+ runs" "$work/$t.log" || true
    fi
}
status=0
declare -A pids
if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
    for t in "${targets[@]}"; do
        run "$t" &
        pids[$t]=$!
    done
fi
for t in "${targets[@]}"; do
    rc=0
    if [ -n "${pids[$t]:-}" ]; then
        wait "${pids[$t]}" || rc=$?
    else
        run "$t" || rc=$?
    fi
    [ "$rc" -ne 0 ] && status=1
    report "$t" "$rc"
done
exit $status
