#!/usr/bin/env bash
# The main job: installs what is missing, builds, starts the simulated device on loopback,
# loads the module into the stand-in host against it, and stops the device afterwards.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
BUILD_DIR="$root/build" bash "$root/tools/build.sh"
bin="$root/build/bin"

if [ ! -x "$bin/devsim" ] || [ ! -x "$bin/plughost" ]; then
    echo "Built: $(ls "$bin" | tr '\n' ' ')"
    exit 0
fi

port_file=$(mktemp)
"$bin/devsim" --address 127.0.0.1 --port 0 --data "$root/tools/devsim/data/kwr5170.snmprec" \
    --port-file "$port_file" &
devsim_pid=$!
trap 'kill "$devsim_pid" 2>/dev/null; wait "$devsim_pid" 2>/dev/null; rm -f "$port_file"' EXIT
for _ in $(seq 1 100); do
    [ -s "$port_file" ] && break
    sleep 0.05
done
if [ ! -s "$port_file" ]; then
    echo "devsim did not start" >&2
    exit 1
fi
port=$(cat "$port_file")
# The simulated device answers the factory communities, which plughost uses unless told others.
for cmd in caps sysinfo clients traffic basic; do
    echo "== plughost $cmd"
    "$bin/plughost" --device 127.0.0.1 --port "$port" "$cmd"
done
echo "== plughost window Information"
"$bin/plughost" --device 127.0.0.1 --port "$port" window Information
