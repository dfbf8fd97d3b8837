#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz (only the parsers'
# sources) and runs each for FUZZ_SECONDS (60 by default) on its seed corpus
# in fuzz/corpus. New inputs go to build-fuzz/corpus, the seeds stay as
# they are; a crash leaves its input in build-fuzz/artifacts and fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-2}"

mkdir -p "$build/artifacts" "$build/logs"
# The targets run side by side, so the phase lasts one budget however many
# targets there are; each one's output is printed when all have ended.
pids=()
names=()
for seeds in "$root"/fuzz/corpus/*/; do
    name=$(basename "$seeds")
    mkdir -p "$build/corpus/$name"
    echo "-- fuzz_$name for ${seconds}s"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        LSAN_OPTIONS=suppressions="$root/fuzz/lsan.supp":print_suppressions=0 \
        "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
        "$build/corpus/$name" "$seeds" >"$build/logs/$name.log" 2>&1 &
    pids+=("$!")
    names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "-- fuzz_${names[$i]}: clean"
        tail -n 12 "$build/logs/${names[$i]}.log"
    else
        echo "-- fuzz_${names[$i]}: FAILED"
        cat "$build/logs/${names[$i]}.log"
        failed=1
    fi
done
exit "$failed"
