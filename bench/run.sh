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
#   - each figure beside a peer doing the same work, in paired runs, the two
#     taking turns to go first: the ratio of the medians, with the lowest and
#     the highest ratio of a pair, and its target (a run is timed by
#     bench/spawn_time.cpp, its output to /dev/null where it is not a file;
#     a figure under about 100 ms is the mean of several runs: one run of
#     ten milliseconds moves by a third from one run to the next here):
#       start-up: --version and the first screen in a pseudo-terminal beside
#       a minimal curses program (bench/curses_minimal.cpp,
#       bench/first_screen.cpp), --stats of one file beside GNU datamash;
#       batch: --stats, --export and --compare over archives of 1000 and
#       20,000 data files of 10 to 500 values and of 1000 files of 10 and of
#       500 (bench/archive.awk) beside datamash on the same values (the CSV of
#       --export), --import of 500 rows beside a one-line awk conversion
#       written as the program writes its files (bench/write_synced.cpp);
#       --compare runs once for each pair of files, as datamash does on each
#       pair's rows, so that its figure is mostly the start-up of a process;
#       printing: --print-file of 100 printouts beside texttopdf on the same
#       text in UTF-8, a PNG figure beside the PDF of the same figure.
# Exits with 1 when a figure misses its target.
#
# Usage: bench/run.sh [BUILD_DIR]      (default: build-bench in the source tree)
# VIMO_BENCH_RUNS: the runs of each measurement (default 5, at least 5 make a
# median worth quoting). Installs what it needs (tools/deps.sh). The figures
# move with the machine's load, which the script prints at its start and end.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build-bench}
runs=${VIMO_BENCH_RUNS:-5}
. "$source_dir/tools/deps.sh"
vimo_install "${vimo_packages_build[@]}" "${vimo_packages_bench[@]}"

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIMO_BENCH=ON -DVIMO_TESTS=OFF >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
  --target vimo bench_main_loop pty_bench terminal_bytes curses_peer \
  curses_minimal first_screen spawn_time write_synced >/dev/null
vimo=$build/vimo bench=$build/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
echo "load average at the start: $(cut -d" " -f1-3 /proc/loadavg), $(nproc) processors"
echo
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
echo "== each figure beside its peer: ratio of the medians of $runs paired runs =="
echo "(times: median (lowest-highest); ratio of the medians (the lowest and the highest ratio of a pair); the target)"
# RUNS [-i INPUT] [-o OUTPUT] COMMAND...: the mean time of RUNS runs in microseconds.
timed() { "$bench/spawn_time" "$@"; }
# A shell function's run time in microseconds, its output dropped; a failure
# is told and ends the figure (the --compare loops, one process a pair).
microseconds() {
  local start=$EPOCHREALTIME end
  if ! "$@" >/dev/null 2>"$work/stderr"; then
    echo "bench: $* failed: $(head -3 "$work/stderr")" >&2
    return 1
  fi
  end=$EPOCHREALTIME
  echo $((${end/[.,]/} - ${start/[.,]/}))
}
# LABEL PEER TARGET VIMO_TIME PEER_TIME: the two functions, each printing the
# microseconds of one measurement, $runs times in pairs, the one that goes
# first taking turns; TARGET "-" for none.
paired() {
  local label=$1 peer=$2 target=$3 r a b times=()
  for ((r = 1; r <= runs; r++)); do
    if ((r % 2)); then
      a=$("$4") || return; b=$("$5") || return
    else
      b=$("$5") || return; a=$("$4") || return
    fi
    times+=("$a $b")
  done
  printf '%s\n' "${times[@]}" | awk -v label="$label" -v peer="$peer" -v target="$target" '
    function sort(x, n,   i, j, t) {
      for (i = 2; i <= n; i++) for (j = i; j > 1 && x[j - 1] > x[j]; j--) { t = x[j]; x[j] = x[j - 1]; x[j - 1] = t }
    }
    function median(x, n) { return n % 2 ? x[(n + 1) / 2] : (x[n / 2] + x[n / 2 + 1]) / 2 }
    function ms(x) { return sprintf(x < 10 ? "%.2f" : "%.1f", x) }
    { v[NR] = $1 / 1000; p[NR] = $2 / 1000; q[NR] = $1 / $2 }
    END {
      sort(v, NR); sort(p, NR); sort(q, NR)
      ratio = median(v, NR) / median(p, NR)
      met = target == "-" || ratio <= target
      printf "%-40s vimo %7s ms (%s-%s), %-9s %7s ms (%s-%s): ratio %.2f (%.2f-%.2f)%s%s\n",
             label, ms(median(v, NR)), ms(v[1]), ms(v[NR]), peer, ms(median(p, NR)), ms(p[1]), ms(p[NR]),
             ratio, q[1], q[NR], target == "-" ? "" : "   <= " target, met ? "" : "  MISSED"
      exit !met
    }'
}
# What datamash computes of each file: N, Min, Max, M, the variance (C / N) and the
# standard deviation; of each group of --compare: N, M and the standard deviation.
datamash_indicators() { timed -i "$csv" "$each" datamash -t, -H -g 1 count 6 min 6 max 6 mean 6 pvar 6 sstdev 6; }
datamash_reverse() { timed -i "$csv" "$each" datamash -t, reverse; }
datamash_groups() {
  local k
  for ((k = 1; k <= files / 2; k++)); do datamash -t, -g 1 count 6 mean 6 sstdev 6 <"$pairs/P$k.csv"; done
}
vimo_stats() { timed "$each" "$vimo" --stats --format=csv "${names[@]}"; }
vimo_export() { timed "$each" "$vimo" --export "${names[@]}"; }
vimo_compare() {
  local k
  for ((k = 1; k <= files / 2; k++)); do "$vimo" --compare --format=csv "F$((2 * k - 1)).DAT" "F$((2 * k)).DAT"; done
}
vimo_compare_time() { microseconds vimo_compare; }
datamash_groups_time() { microseconds datamash_groups; }
# An archive of FILES data files (of VALUES each, or 10 to 500) in the current
# directory, their names, and datamash's input: the values as --export writes
# them, without the quotes and CRs datamash does not read (no field holds a comma).
make_archive() {
  local i
  files=$1
  LC_ALL=C awk -v files="$files" -v values="${2:-0}" -f "$source_dir/bench/archive.awk"
  names=()
  for ((i = 1; i <= files; i++)); do names+=("F$i.DAT"); done
  "$vimo" --export "${names[@]}" | tr -d '"\r' >"$csv"
}

echo "-- start-up: a minimal curses program (bench/curses_minimal.cpp) and datamash"
example=$source_dir/doc/example
vimo_version() { timed 20 "$vimo" --version; }
curses_version() { timed 20 "$bench/curses_minimal" --version; }
# Until the last byte of the title screen; the curses program's one line.
vimo_first_screen() { "$bench/first_screen" 5 "$vimo"; }
curses_first_screen() { "$bench/first_screen" 5 "$bench/curses_minimal"; }
one_file_stats() { timed 20 "$vimo" --stats --format=csv "$example/CONTROL.DAT"; }
csv=$work/control.csv
"$vimo" --export "$example/CONTROL.DAT" | tr -d '"\r' >"$csv"
one_file_datamash() { timed -i "$csv" 20 datamash -t, -H -g 1 count 6 min 6 max 6 mean 6 pvar 6 sstdev 6; }
paired "--version" curses 1.5 vimo_version curses_version || status=1
paired "first screen in a pseudo-terminal" curses 1.5 vimo_first_screen curses_first_screen || status=1
paired "--stats, 1 file (120 values)" datamash 1.2 one_file_stats one_file_datamash || status=1

echo "-- batch commands: GNU datamash on the same values, awk writing as the program writes"
for files in 1000 20000; do
  each=$( ((files == 1000)) && echo 5 || echo 1)
  archive=$work/archive-$files pairs=$work/pairs-$files csv=$work/values-$files.csv
  mkdir "$archive" "$pairs"
  cd "$archive"
  make_archive "$files"
  echo "$files files of 10 to 500 values, $(($(wc -l <"$csv") - 1)) values:"
  # For --compare the rows of each pair of files, F1 and F2, F3 and F4, ...
  awk -F, -v dir="$pairs" 'NR > 1 { k = int((substr($1, 2) + 1) / 2); if (k != open) { if (open) close(out); open = k; out = dir "/P" k ".csv" } print >out }' "$csv"
  paired "--stats, $files files" datamash 1.00 vimo_stats datamash_indicators || status=1
  paired "--export, $files files (datamash reverse)" datamash 0.6 vimo_export datamash_reverse || status=1
  paired "--compare, $((files / 2)) pairs" datamash - vimo_compare_time datamash_groups_time || status=1
  cd "$source_dir"
  rm -rf "$archive" "$pairs" "$csv"
done
for values in 10 500; do
  archive=$work/archive-$values csv=$work/values-$values.csv
  mkdir "$archive"
  cd "$archive"
  make_archive 1000 "$values"
  each=5
  target=$( ((values == 10)) && echo 1.0 || echo 0.4)
  paired "--stats, 1000 files of $values values" datamash "$target" vimo_stats datamash_indicators || status=1
  cd "$source_dir"
  rm -rf "$archive" "$csv"
done
# 500 rows of one column, as a spreadsheet saves them; the awk conversion
# writes the bytes --import writes (checked before the figure), into a
# temporary that write_synced syncs and renames as the program's writer does.
import=$work/import
mkdir "$import"
(cd "$import" && LC_ALL=C awk -v files=1 -v values=500 -f "$source_dir/bench/archive.awk" &&
  { echo value; "$vimo" --export F1.DAT | tr -d '"\r' | awk -F, 'NR > 1 { print $6 }'; } >rows.csv && rm F1.DAT)
to_data_file='NR > 1 { v[++n] = $1 } END { printf "%60s\r\n%9s\r\n%20s\r\n%d\r\n", "", "", "", n; for (i = 1; i <= n; i++) printf "%12.2f\r\n", v[i] }'
vimo_import() { timed 10 "$vimo" --import="$import/rows.csv" --output="$import/VIMO.DAT" --force; }
awk_import() { LC_ALL=C timed 10 "$bench/write_synced" "$import/AWK.DAT" awk "$to_data_file" "$import/rows.csv"; }
if vimo_import >/dev/null && awk_import >/dev/null && cmp -s "$import/VIMO.DAT" "$import/AWK.DAT" &&
   [ "$(($(wc -l <"$import/rows.csv") - 1))" = 500 ]; then
  paired "--import, 500 rows (synced, renamed)" awk 1.0 vimo_import awk_import || status=1
else
  echo "bench: the awk conversion does not write what --import writes of 500 rows" >&2
  status=1
fi

echo "-- printing: texttopdf on the same text in UTF-8 (bench/a4_text.ppd: the program's page), PNG beside PDF"
# 100 printouts as the program appends them to its printer file: the results
# (F5), a data listing of 500 values (F7) and Student's table, in turn; for
# texttopdf the same text in UTF-8, without the printer's control bytes (the
# right margin, the line spacing, condensed on and off) and CRs.
print=$work/print
mkdir "$print" "$print/pdf"
printouts=("$source_dir"/tests/fixtures/{print_results,print_data_all,print_student}.bin)
for ((i = 0; i < 100; i++)); do cat "${printouts[i % 3]}"; done >"$print/LPT1"
LC_ALL=C sed -e 's/\x1b[AQ].//g' -e 's/[\x0f\x12\r]//g' "$print/LPT1" | iconv -f CP866 -t UTF-8 >"$print/lpt1.txt"
texttopdf=/usr/lib/cups/filter/texttopdf
user=$(id -un)
vimo_print() { PAPERSIZE=a4 timed 3 "$vimo" --print-file="$print/LPT1" --printer=pdf:"$print/pdf"; }
# A CUPS filter run by hand: job, user, title, copies, options, file; the PDF on stdout.
texttopdf_print() {
  CHARSET=utf-8 PPD=$source_dir/bench/a4_text.ppd \
    timed -o "$print/texttopdf.pdf" 3 "$texttopdf" 1 "$user" LPT1 1 "" "$print/lpt1.txt"
}
paired "--print-file, 100 printouts" texttopdf 1.0 vimo_print texttopdf_print || status=1
figure=$work/figure
mkdir "$figure"
means_png() { timed 5 "$vimo" --plot --means "$example/CONTROL.DAT" "$example/TREATED.DAT" --output="$figure/means.png"; }
means_pdf() { timed 5 "$vimo" --plot --means "$example/CONTROL.DAT" "$example/TREATED.DAT" --output="$figure/means.pdf"; }
paired "--plot --means, PNG beside its PDF" PDF 1.5 means_png means_pdf || status=1

echo
echo "load average at the end: $(cut -d" " -f1-3 /proc/loadavg)"
exit $status
