#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. Run as root.
set -euo pipefail
# clang and its runtime libraries (libFuzzer, the sanitizers) build the fuzz harnesses; SDL2
# with its text, sound and picture libraries, Dear ImGui, stb and the fonts make the desktop
# game; Xvfb gives it a display where there is none; mold links the programs faster than ld.
packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config clang-format
          libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
          libgtest-dev libgmock-dev libbenchmark-dev python3 mold
          libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libimgui-dev libstb-dev
          fonts-comfortaa fonts-quicksand fonts-dejavu-core xvfb xauth)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || true
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
