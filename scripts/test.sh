#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds every target and runs the whole test suite.
# An optional preset name (asan, tsan) runs the suite in that configuration instead; the tsan
# preset builds and runs only the thread tests.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
if [ "$preset" = tsan ]; then
    cmake --build --preset "$preset" --target tsan_tests
else
    cmake --build --preset "$preset"
fi
ctest --preset "$preset" -j "$(nproc)"
