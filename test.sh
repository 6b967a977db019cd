#!/usr/bin/env bash
# Builds vimo with AddressSanitizer and UndefinedBehaviorSanitizer (installing
# what is missing), runs each libFuzzer target for a few seconds
# (VIMO_FUZZ_SECONDS, default 10; 0 skips them; tools/fuzz.sh runs them longer),
# then every test: unit, headless scenario, random-key soak and tmux tests.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
vimo_install "${vimo_packages_build[@]}" "${vimo_packages_test[@]}" "${vimo_packages_fuzz[@]}"
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVIMO_SANITIZE=ON -DVIMO_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
fuzz_seconds=${VIMO_FUZZ_SECONDS:-10}
if [ "$fuzz_seconds" != 0 ]; then tools/fuzz.sh "$fuzz_seconds"; fi
cd build-test
ctest --output-on-failure -j"$(nproc)" "$@"
