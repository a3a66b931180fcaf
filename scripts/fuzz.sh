#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the fuzz preset: clang, ASan, UBSan) and runs them.
#
#   scripts/fuzz.sh [SECONDS]      fuzz each harness for SECONDS (default 60) from its corpus
#                                  (fuzz_level_record: fuzz/corpus/level_record/); new inputs go
#                                  to a scratch folder, never into the repository; the
#                                  record keys in fuzz/dict/<name>.dict seed the mutations
#   scripts/fuzz.sh --regression   run every corpus input once (what CI does)
#
# FUZZ_JOBS=N runs N harnesses at once (default 1); FUZZ_SCRATCH=DIR keeps the new inputs,
# crashes and logs there (default: a new folder under $TMPDIR); FUZZ_HARNESSES="a b" picks
# harnesses; FUZZ_BUILD_DIR=DIR builds there instead of build/fuzz; BUILD_JOBS=N limits the
# build. Exits 1 when any harness found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

harnesses=(${FUZZ_HARNESSES:-fuzz_level_record fuzz_player_record fuzz_ad_document fuzz_remote_values})
mode=fuzz
seconds=60
case "${1:-}" in
    --regression) mode=regression ;;
    '') ;;
    *[!0-9]* | 0)
        echo "usage: scripts/fuzz.sh [SECONDS | --regression]" >&2
        exit 2
        ;;
    *) seconds="$1" ;;
esac

scripts/install-deps.sh
build_dir="${FUZZ_BUILD_DIR:-build/fuzz}"
cmake --preset fuzz -B "$build_dir" >/dev/null
cmake --build "$build_dir" ${BUILD_JOBS:+-j "$BUILD_JOBS"}
bin="$build_dir/bin"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

if [ "$mode" = regression ]; then
    status=0
    for h in "${harnesses[@]}"; do
        inputs=(fuzz/corpus/"${h#fuzz_}"/*)
        log="$(mktemp)"
        start=$SECONDS
        if "$bin/$h" "${inputs[@]}" >"$log" 2>&1; then
            echo "$h: ${#inputs[@]} corpus inputs pass ($((SECONDS - start)) s)"
        else
            cat "$log"
            echo "$h: FAILED on its corpus" >&2
            status=1
        fi
        rm -f "$log"
    done
    exit $status
fi

scratch="${FUZZ_SCRATCH:-$(mktemp -d "${TMPDIR:-/tmp}/boltwise-fuzz.XXXXXX")}"
echo "fuzzing ${#harnesses[@]} harnesses for ${seconds} s each; new inputs, crashes and logs in $scratch"

run_one() {
    local h="$1" work="$scratch/$1"
    mkdir -p "$work/corpus" "$work/crashes"
    # The scratch corpus comes first: libFuzzer writes what it finds to its first folder only.
    # Fork mode goes on after a fault (a corpus input of a fault not yet fixed included), so
    # one run reports every fault it meets.
    local dict=()
    if [ -f "fuzz/dict/${h#fuzz_}.dict" ]; then
        dict=(-dict="fuzz/dict/${h#fuzz_}.dict")
    fi
    "$bin/$h" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 "${dict[@]}" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$work/crashes/" "$work/corpus" "fuzz/corpus/${h#fuzz_}" >"$work/log" 2>&1
}

pids=()
jobs_max="${FUZZ_JOBS:-1}"
for h in "${harnesses[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do
        wait -n || true
    done
    run_one "$h" &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || true
done

found=0
for h in "${harnesses[@]}"; do
    work="$scratch/$h"
    runs="$(grep -oE '#[0-9]+: cov:' "$work/log" | tail -n 1 | tr -dc '0-9')"
    fresh="$(find "$work/corpus" -type f | wc -l)"
    crashes=("$work"/crashes/*)
    if [ -e "${crashes[0]}" ]; then
        found=1
        echo "$h: ${runs:-?} executions, $fresh new inputs, FAULTS:"
        for crash in "${crashes[@]}"; do
            # A corpus input of a fault not yet fixed turns up again: name it.
            known=""
            sum="$(sha1sum <"$crash" | cut -d' ' -f1)"
            for input in fuzz/corpus/"${h#fuzz_}"/*; do
                if [ "$(sha1sum <"$input" | cut -d' ' -f1)" = "$sum" ]; then
                    known=" (corpus input ${input##*/})"
                fi
            done
            # Fork mode keeps the faulting inputs, not their reports: replay each for its reason.
            reason="$("$bin/$h" "$crash" 2>&1 | grep -m 1 -oE \
                "invariant broken: .*|ERROR: AddressSanitizer: .*|runtime error: .*|ERROR: libFuzzer: .*" ||
                true)"
            echo "    $crash$known"
            echo "        ${reason:-no fault when replayed (a timeout or an out-of-memory?)}"
        done
    else
        echo "$h: ${runs:-?} executions, $fresh new inputs, no faults"
    fi
done
echo "logs: $scratch/<harness>/log"
exit $found
