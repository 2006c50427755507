#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the tools need.
# Quick when everything is installed already.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    juce-modules-source libcurl4-gnutls-dev zlib1g-dev libpng-dev libjpeg-dev
    libfreetype-dev libasound2-dev libx11-dev libxext-dev libxtst-dev libxinerama-dev libxrandr-dev libxcursor-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth python3 gdb
    jackd2 libjack-jackd2-dev
    fonts-dejavu-core fonts-dejavu-extra
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
