#!/usr/bin/env bash
# Installs the Debian packages that building and testing Ferrowick need. Quick when all are there.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config git
    juce-modules-source
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done

if ((${#missing[@]})); then
    source "$(dirname "$0")/apt-get.sh"
    apt_get update -qq
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi
