#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz (installing clang when missing)
# and runs each one for a while.
#
#   tools/fuzz.sh                       every target, 15 s each
#   tools/fuzz.sh 600                   every target, 10 minutes each
#   tools/fuzz.sh 60 fuzz_field         one target
#
# Targets: fuzz_datafile (the data-file reader), fuzz_field (EditField of every
# kind, and the number conversions), each with its dictionary of tokens in
# fuzz/<target>.dict. Each starts from the inputs kept in
# tests/fixtures/fuzz/<target>/ and grows its own corpus in
# build-fuzz/corpus/<target>/, kept between runs. A crash or a failed check
# stops the target with a non-zero status; the input that did it is in
# build-fuzz/findings/<target>/. Once the fault is fixed, copy that input to
# tests/fixtures/fuzz/<target>/ under a name that says what it was: every
# test run replays those files (CTest: fuzz_<target>_regressions).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_datafile fuzz_field)

. tools/deps.sh
if ! declare -p vimo_packages_fuzz >/dev/null 2>&1; then
  vimo_packages_fuzz=(clang libclang-rt-14-dev)
fi
vimo_install "${vimo_packages_build[@]}" "${vimo_packages_fuzz[@]}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVIMO_SANITIZE=ON -DVIMO_FUZZ=ON -DVIMO_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  echo "== $target for $seconds s"
  # -timeout: one input taking seconds is a hang; -max_len: room for a data
  # file of 500 values.
  if ! build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
      -max_len=16384 -dict=fuzz/"$target".dict -print_final_stats=1 -artifact_prefix="$findings/" \
      "$corpus" tests/fixtures/fuzz/"$target"; then
    echo "$target found a fault: see $findings/" >&2
    status=1
  fi
done
exit $status
