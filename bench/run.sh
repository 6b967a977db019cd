#!/usr/bin/env bash
# Builds vimo and its benchmarks in Release and prints every performance
# figure with its target:
#   - keys per second through the main loop, headless (Google Benchmark,
#     the median of 5 runs);
#   - what a terminal sees of the real program in a pseudo-terminal: bytes
#     per screen, 5000 keys at once, processor time while it waits, start-up
#     time and peak memory (bench/pty_bench.cpp);
#   - the bytes of each key beside the byte bound of the same screen change
#     and a plain curses program drawing the same screens
#     (bench/terminal_bytes.cpp, bench/curses_peer.cpp).
# Exits with 1 when a figure misses its target.
#
# Usage: bench/run.sh [BUILD_DIR]      (default: build-bench in the source tree)
# Needs cmake, a C++20 compiler, ncursesw and Google Benchmark (libbenchmark-dev).
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$source_dir/build-bench}

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIMO_BENCH=ON -DVIMO_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target vimo bench_main_loop pty_bench terminal_bytes curses_peer >/dev/null

status=0
echo "== main loop, headless: every key runs its command and redraws the grid =="
"$build/bench/bench_main_loop" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
  awk -F, -v target=200000 '
    NR == 1 { for (i = 1; i <= NF; i++) if ($i ~ /keys\/s/) col = i; next }
    $1 ~ /_median"?$/ {
      name = $1; gsub(/"/, "", name); sub(/\/[0-9]+_median$/, "", name)
      rate = $col; met = rate >= target
      printf "%-48s %9.0f keys/s   >= %d%s\n", name, rate, target, met ? "" : "  MISSED"
      if (!met) missed = 1
    }
    END { exit missed }' || status=1

echo
echo "== the real program in a pseudo-terminal (xterm-256color, 80x25, UTF-8) =="
"$build/bench/pty_bench" "$build/vimo" || status=1

echo
echo "== bytes per key on xterm-256color: the program, a plain curses peer, the byte bound =="
"$build/bench/terminal_bytes" "$build/vimo" "$build/bench/curses_peer" || status=1

echo
echo "== vimo --stats over 1000 data files, beside GNU datamash on the exported CSV =="
. "$source_dir/tools/deps.sh"
vimo_install datamash
archive=$(mktemp -d)
for ((i = 1; i <= 1000; i++)); do
  { printf 'Dose test\r\nmg\r\nWeight\r\n50\r\n'; for ((v = 1; v <= 50; v++)); do printf '%12s\r\n' "$((i % 97 + v)).25"; done; } \
    >"$archive/F$i.DAT"
done
seconds() {  # COMMAND...: its run time, its output dropped
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
stats_s=$(seconds "$build/vimo" --stats --format=csv "$archive"/*.DAT)
# datamash reads plain comma-separated lines: the quotes and CRs go (no field holds a comma).
"$build/vimo" --export "$archive"/*.DAT | tr -d '"\r' >"$archive/all.csv"
datamash_s=$(seconds sh -c "datamash -t, -H -g 1 count 6 min 6 max 6 mean 6 sstdev 6 <'$archive/all.csv'")
awk -v a="$stats_s" -v b="$datamash_s" 'BEGIN { printf "vimo --stats %.3f s, datamash %.3f s (on the CSV vimo --export made): ratio %.2f\n", a, b, a / b }'
rm -rf "$archive"
exit $status
