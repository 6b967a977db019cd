#!/usr/bin/env bash
# Loading huge files: sparse files of gigabytes, a first line of 32 MB, a
# token of 16 MB. Each load answers within a few seconds, and the program
# never holds much of a file in memory. The refused ones show
# "не зчитано !!!" and leave the series as it was.
source "$(dirname "$0")/lib.sh"

MaxMemoryKb=$((256 * 1024))

DATA_HEADER=('Good experiment' kg Weight)
cd "$WORK" || exit 1
datafile GOOD.DAT 5.00 6.00 7.00
# Refused: a count of 2^31 - 1 in front of 2 GB; 1 GB of NUL bytes; a count token of 16 MB.
{ data_header; crlf 2147483647 1.00; } >HUGECNT.DAT
truncate -s 2G HUGECNT.DAT
printf 'A' >ZEROS.DAT
truncate -s 1G ZEROS.DAT
{ data_header; head -c $((16 * 1024 * 1024)) /dev/zero | tr '\0' 7; crlf '' 2; } >LONGTOK.DAT
# Accepted: 2 GB behind the last value; a first line of 32 MB.
datafile HUGETAIL.DAT 8.00 9.00 10.00
truncate -s 2G HUGETAIL.DAT
{ head -c $((32 * 1024 * 1024)) /dev/zero | tr '\0' E; crlf '' "${DATA_HEADER[@]:1}" 2; value_lines 11 12; } >LONGLINE.DAT
cd - >/dev/null || exit 1

GoodGrid='  1├          5\.00         6\.00         7\.00         0\.00'

start_vimo
load_file GOOD "$GoodGrid"
expect_gone 'Зчитування данних'

for name in HUGECNT ZEROS LONGTOK; do
  load_file "$name" ' не зчитано !!!'
  expect_load_refused "$name"
  expect_gone 'не зчитано'
  expect_screen "$GoodGrid"
  expect_running
done

# Reading stops at the last value: the rest of the file is never read.
load_file HUGETAIL '  1├          8\.00         9\.00        10\.00         0\.00'
# The long line is cut to 60 characters, the rest skipped, the next lines read.
load_file LONGLINE '  1├         11\.00        12\.00         0\.00'
expect_screen '  Показник:Weight'
expect_screen '  Одиниця вимiру :kg'

hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$(vimo_pid)/status")
echo "  peak memory ${hwm} kB"
[ "$hwm" -lt $MaxMemoryKb ] || fail "peak memory $hwm kB, more than $MaxMemoryKb kB"
expect_running
pass load of huge files
