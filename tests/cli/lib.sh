# shellcheck shell=bash
# What the command-line tests share: the vimo binary (the first argument), a
# working directory of their own, the failure, and data files made to order.
# The commands run without a terminal.
set -u
VIMO=$(readlink -f "${1:?path to the vimo binary}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export ASAN_OPTIONS=detect_leaks=0
cd "$WORK" || exit 1

fail() {
  echo "FAIL: $*"
  exit 1
}

# datafile NAME VALUE...: a data file of the values, as the program writes it
# (the header "Dose test", "mg", "Weight"; each value in 12 characters).
datafile() {
  local name=$1 v
  shift
  { printf 'Dose test\r\nmg\r\nWeight\r\n%d\r\n' $#; for v in "$@"; do printf '%12s\r\n' "$v"; done; } >"$name"
}
