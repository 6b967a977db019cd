#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz (installing clang when missing)
# and runs each one.
#
#   tools/fuzz.sh                       explores: every target, 15 s each
#   tools/fuzz.sh 600                   explores: every target, 10 minutes each
#   tools/fuzz.sh 60 fuzz_field         explores: one target
#   tools/fuzz.sh --runs 20000          a fixed run: every target, 20000 inputs
#
# Targets: fuzz_datafile (the data-file reader), fuzz_field (EditField of each
# kind, and the number conversions), each with its dictionary of tokens in
# fuzz/<target>.dict.
#
# Exploring starts from the inputs kept in tests/fixtures/fuzz/<target>/ and
# grows its own corpus in build-fuzz/corpus/<target>/, kept between runs: what
# it finds depends on the time and the machine. A fixed run (test.sh's) starts
# from the kept inputs alone with seed 1 and stops after the given number of
# inputs, so that it tries the same inputs on every machine and every run.
#
# A crash or a failed check stops the target with a non-zero status; the input
# that did it is in build-fuzz/findings/<target>/. Once the fault is fixed,
# copy that input to tests/fixtures/fuzz/<target>/ under a name that says what
# it was: every test run replays those files (CTest: fuzz_<target>_regressions).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=
seconds=15
if [ "${1:-}" = --runs ]; then
  runs=${2:?--runs needs a number}
  shift 2
elif [ $# -gt 0 ]; then
  seconds=$1
  shift
fi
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
fixed_layout=()
setarch -R true 2>/dev/null && fixed_layout=(setarch -R)
status=0
for target in "${targets[@]}"; do
  findings=build-fuzz/findings/$target found=no
  mkdir -p "$findings"
  # -max_len: room for a data file of 500 values.
  options=(-rss_limit_mb=2048 -max_len=16384 -dict=fuzz/"$target".dict -print_final_stats=1
           -artifact_prefix="$findings/")
  if [ -n "$runs" ]; then
    # A corpus of its own each time, so that nothing carries over between runs.
    # Addresses steer the mutations (comparison operands, and coverage of code
    # that the layout of memory touches), so they are kept the same from run
    # to run: no address randomisation where the kernel allows it, the same
    # environment (its size moves the stack), and no comparison tracing.
    # -timeout only guards against a hang.
    corpus=$(mktemp -d)
    echo "== $target: $runs inputs from seed 1"
    env -i PATH=/usr/bin:/bin ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "${fixed_layout[@]}" build-fuzz/fuzz/"$target" "${options[@]}" -seed=1 -runs="$runs" -use_cmp=0 -timeout=60 \
        "$corpus" tests/fixtures/fuzz/"$target" || found=yes
    rm -rf "$corpus"
  else
    corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus"
    echo "== $target for $seconds s"
    # -timeout: one input taking seconds is a hang.
    build-fuzz/fuzz/"$target" "${options[@]}" -max_total_time="$seconds" -timeout=5 \
        "$corpus" tests/fixtures/fuzz/"$target" || found=yes
  fi
  if [ $found = yes ]; then
    echo "$target found a fault: see $findings/" >&2
    status=1
  fi
done
exit $status
