#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with, when any is missing.
set -euo pipefail

PACKAGES=(
    cmake g++ make pkg-config
    libsnmp-dev snmp snmpd snmpsim
    libtinyxml-dev zlib1g-dev libssl-dev libcurl4-openssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    python3 python3-pyftpdlib tftpd-hpa tftp-hpa
    gzip procps iproute2
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
# The TFTP server package starts a system service; our tests run their own on a free port.
if command -v systemctl >/dev/null 2>&1; then
    $SUDO systemctl disable --now tftpd-hpa >/dev/null 2>&1 || true
fi
$SUDO service tftpd-hpa stop >/dev/null 2>&1 || true
$SUDO service snmpd stop >/dev/null 2>&1 || true
