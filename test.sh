#!/usr/bin/env bash
# Builds vimo with AddressSanitizer and UndefinedBehaviorSanitizer (installing
# what is missing), runs each libFuzzer target on a fixed number of inputs from
# a fixed seed (VIMO_FUZZ_RUNS, default 30000; 0 skips them; tools/fuzz.sh
# explores for longer), then every test: unit, headless scenario, random-key
# soak and tmux tests. Nothing in it depends on chance or on the machine's speed.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
vimo_install "${vimo_packages_build[@]}" "${vimo_packages_test[@]}" "${vimo_packages_fuzz[@]}"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVIMO_SANITIZE=ON -DVIMO_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
fuzz_runs=${VIMO_FUZZ_RUNS:-30000}
if [ "$fuzz_runs" != 0 ]; then tools/fuzz.sh --runs "$fuzz_runs"; fi
cd build-test
ctest --output-on-failure -j"$(nproc)" "$@"
