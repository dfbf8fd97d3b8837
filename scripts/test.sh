#!/usr/bin/env bash
# Installs what is missing, checks the C++ formatting, lints the QML and
# checks that it reaches only members some type or QML file declares,
# builds once with the address and undefined-behaviour sanitizers (the tests,
# the benchmarks and the program) and runs every test in that build, then
# runs each fuzz target for a bounded time (scripts/fuzz.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# Runs one phase and prints how long it took.
phase() {
    local name=$1; shift
    local start; start=$(date +%s)
    echo "== $name"
    "$@"
    echo "== $name took $(( $(date +%s) - start ))s"
}

phase "install packages" bash scripts/install-deps.sh
phase "clang-format" bash scripts/format-check.sh
phase "Utils folder lines" python3 scripts/check-utils-folders.py
phase "qmllint" bash scripts/qmllint.sh
phase "QML members" python3 scripts/qml-members.py

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
jobs=$(nproc)

phase "sanitizer build" bash scripts/build.sh --sanitize
phase "sanitizer tests" ctest --test-dir build-asan --output-on-failure -j "$jobs"
phase "fuzz" bash scripts/fuzz.sh
