#!/usr/bin/env bash
# The long impatient-player soak: builds boltwise-tools in the release preset and plays seeded
# sessions for SECONDS of real time (default 600), checking every invariant after every step.
#
#   scripts/soak.sh [SECONDS]
#
# SOAK_SEED=N is the first session's seed (default 1000; session K plays N + K); SOAK_STEPS=N
# the steps per session (default 400); SOAK_EXPECT=FILE reports the invariants it lists as
# known faults instead of failures (CI passes .ci/soak-known-faults.txt); SOAK_DIR=DIR keeps
# each session's data folder and the replay scripts there (default: a scratch folder the soak
# names, kept when anything failed); BUILD_JOBS=N limits the build. The last line is the run's
# figures as JSON. Exits 1 when an invariant failed that is not expected.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-600}"
case "$seconds" in
    '' | *[!0-9]* | 0)
        echo "usage: scripts/soak.sh [SECONDS]" >&2
        exit 2
        ;;
esac

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${BUILD_JOBS:-$(nproc)}" --target boltwise-tools

args=(--seed "${SOAK_SEED:-1000}" --seconds "$seconds" --steps "${SOAK_STEPS:-400}" --keep-going)
if [ -n "${SOAK_EXPECT:-}" ]; then
    args+=(--expect-faults "$SOAK_EXPECT")
fi
if [ -n "${SOAK_DIR:-}" ]; then
    args+=(--data-dir "$SOAK_DIR")
fi
exec build/release/bin/boltwise-tools soak "${args[@]}"
