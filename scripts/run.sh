#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs the game's headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/bin/boltwise-tools demo "$@"
