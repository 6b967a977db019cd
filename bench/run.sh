#!/usr/bin/env bash
# Builds vimo and its benchmarks in Release and prints every performance
# figure with its target:
#   - keys per second through the main loop, headless (Google Benchmark): the
#     median of several runs of the benchmark program, with the lowest and the
#     highest;
#   - what a terminal sees of the real program in a pseudo-terminal: bytes
#     per screen, 5000 keys at once, processor time while it waits, start-up
#     time and peak memory (bench/pty_bench.cpp);
#   - the bytes of each key beside the byte bound of the same screen change
#     and a plain curses program drawing the same screens
#     (bench/terminal_bytes.cpp, bench/curses_peer.cpp);
#   - the batch commands --stats, --export and --compare over archives of
#     1000 and 20,000 data files of 10 to 500 values (bench/archive.awk)
#     beside GNU datamash on the same values (the CSV of --export): the ratio
#     of the medians of paired runs, with the lowest and the highest ratio of
#     a pair. --compare runs once for each pair of files, as datamash does on
#     each pair's rows, so that its figure is mostly the start-up of a process.
# Exits with 1 when a figure misses its target.
#
# Usage: bench/run.sh [BUILD_DIR]      (default: build-bench in the source tree)
# VIMO_BENCH_RUNS: the runs of each measurement (default 5, at least 5 make a
# median worth quoting). Installs what it needs (tools/deps.sh).
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build-bench}
runs=${VIMO_BENCH_RUNS:-5}
. "$source_dir/tools/deps.sh"
vimo_install "${vimo_packages_build[@]}" "${vimo_packages_bench[@]}"

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIMO_BENCH=ON -DVIMO_TESTS=OFF >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
  --target vimo bench_main_loop pty_bench terminal_bytes curses_peer >/dev/null
vimo=$build/vimo
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
echo "== main loop, headless: every key runs its command and redraws the grid; median of $runs runs (lowest-highest) =="
for ((r = 1; r <= runs; r++)); do
  "$build/bench/bench_main_loop" --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i ~ /keys\/s/) col = i; next }
             { name = $1; gsub(/"/, "", name); sub(/\/[0-9]+$/, "", name); print name, $col }'
done | awk -v target=200000 '
  !($1 in rates) { order[++names] = $1 }
  { rates[$1] = rates[$1] " " $2 }
  END {
    for (k = 1; k <= names; k++) {
      n = split(rates[order[k]], r, " ")
      for (i = 2; i <= n; i++) for (j = i; j > 1 && r[j - 1] > r[j]; j--) { t = r[j]; r[j] = r[j - 1]; r[j - 1] = t }
      median = n % 2 ? r[(n + 1) / 2] : (r[n / 2] + r[n / 2 + 1]) / 2
      met = r[1] >= target  # in every run
      printf "%-32s %9.0f keys/s (%7.0f-%7.0f)   >= %d%s\n", order[k], median, r[1], r[n], target, met ? "" : "  MISSED"
      if (!met) missed = 1
    }
    exit missed
  }' || status=1

echo
echo "== the real program in a pseudo-terminal (xterm-256color, 80x25, UTF-8) =="
"$build/bench/pty_bench" "$build/vimo" || status=1

echo
echo "== bytes per key on xterm-256color: the program, a plain curses peer, the byte bound =="
"$build/bench/terminal_bytes" "$build/vimo" "$build/bench/curses_peer" || status=1

echo
echo "== batch commands beside GNU datamash on the same values: ratio of the medians of $runs paired runs =="
echo "(vimo and datamash times: median (lowest-highest); ratio of the medians (the lowest-highest ratio of a pair))"
# A command's run time in microseconds, its output dropped (to /dev/null: the
# programs' own work, not the file system's); a failure is told and ends the figure.
microseconds() {
  local start=$EPOCHREALTIME end
  if ! "$@" >/dev/null 2>"$work/stderr"; then
    echo "bench: $* failed: $(head -3 "$work/stderr")" >&2
    return 1
  fi
  end=$EPOCHREALTIME
  echo $((${end/[.,]/} - ${start/[.,]/}))
}
# LABEL TARGET VIMO_COMMAND DATAMASH_COMMAND: both commands $runs times, in
# pairs, the one that goes first taking turns; TARGET "-" for none.
paired() {
  local label=$1 target=$2 r a b times=()
  for ((r = 1; r <= runs; r++)); do
    if ((r % 2)); then
      a=$(microseconds "$3") || return; b=$(microseconds "$4") || return
    else
      b=$(microseconds "$4") || return; a=$(microseconds "$3") || return
    fi
    times+=("$a $b")
  done
  printf '%s\n' "${times[@]}" | awk -v label="$label" -v target="$target" '
    function sort(x, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && x[j - 1] > x[j]; j--) { t = x[j]; x[j] = x[j - 1]; x[j - 1] = t }
    }
    function median(x, n) { return n % 2 ? x[(n + 1) / 2] : (x[n / 2] + x[n / 2 + 1]) / 2 }
    { v[NR] = $1 / 1000; d[NR] = $2 / 1000; q[NR] = $1 / $2 }
    END {
      sort(v, NR); sort(d, NR); sort(q, NR)
      ratio = median(v, NR) / median(d, NR)
      met = target == "-" || ratio <= target
      printf "%-22s vimo %8.1f ms (%.1f-%.1f), datamash %8.1f ms (%.1f-%.1f): ratio %.2f (%.2f-%.2f)%s%s\n",
             label, median(v, NR), v[1], v[NR], median(d, NR), d[1], d[NR], ratio, q[1], q[NR],
             target == "-" ? "" : "   <= " target, met ? "" : "  MISSED"
      exit !met
    }'
}
# What datamash computes of each file: N, Min, Max, M, the variance (C / N) and the
# standard deviation; of each group of --compare: N, M and the standard deviation.
datamash_indicators() { datamash -t, -H -g 1 count 6 min 6 max 6 mean 6 pvar 6 sstdev 6 <"$csv"; }
datamash_groups() {
  local k
  for ((k = 1; k <= files / 2; k++)); do datamash -t, -g 1 count 6 mean 6 sstdev 6 <"$pairs/P$k.csv"; done
}
vimo_stats() { "$vimo" --stats --format=csv "${names[@]}"; }
vimo_export() { "$vimo" --export "${names[@]}"; }
vimo_compare() {
  local k
  for ((k = 1; k <= files / 2; k++)); do "$vimo" --compare --format=csv "F$((2 * k - 1)).DAT" "F$((2 * k)).DAT"; done
}
for files in 1000 20000; do
  archive=$work/archive-$files pairs=$work/pairs-$files csv=$work/values-$files.csv
  mkdir "$archive" "$pairs"
  (cd "$archive" && LC_ALL=C awk -v files="$files" -f "$source_dir/bench/archive.awk")
  names=()
  for ((i = 1; i <= files; i++)); do names+=("F$i.DAT"); done
  cd "$archive"
  # datamash's input: the values as --export writes them, without the quotes and
  # CRs datamash does not read (no field holds a comma); for --compare the rows
  # of each pair of files, F1 and F2, F3 and F4, ...
  "$vimo" --export "${names[@]}" | tr -d '"\r' >"$csv"
  echo "$files files, $(($(wc -l <"$csv") - 1)) values:"
  awk -F, -v dir="$pairs" 'NR > 1 { k = int((substr($1, 2) + 1) / 2); if (k != open) { if (open) close(out); open = k; out = dir "/P" k ".csv" } print >out }' "$csv"
  paired "--stats, $files files" 1.00 vimo_stats datamash_indicators || status=1
  paired "--export, $files files" 1.00 vimo_export datamash_indicators || status=1
  paired "--compare, $((files / 2)) pairs" - vimo_compare datamash_groups || status=1
  cd "$source_dir"
  rm -rf "$archive" "$pairs" "$csv"
done
exit $status
