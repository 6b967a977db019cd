#!/usr/bin/env bash
# Loading files that are not good data files: a decimal comma, a count that
# is no number or lies outside 0..500, an executable. Each is refused with
# "не зчитано !!!" and leaves the series and the header as they were. A file
# that ends early is no error: the missing values are zeros.
source "$(dirname "$0")/lib.sh"

DATA_HEADER=('Good experiment' kg Weight)
cd "$WORK" || exit 1
datafile GOOD.DAT 5.00 6.00 7.00
{ data_header; crlf 3 1.5 12,5 3; } >COMMA.DAT
{ data_header; crlf x3 1 2 3; } >BADCOUNT.DAT
{ data_header; crlf 501 1 2; } >TOOMANY.DAT
{ data_header; crlf -1 1; } >NEGATIVE.DAT
head -c 65536 "$VIMO" >BINARY.DAT  # NUL bytes within its first line
{ data_header; crlf 5 1.50; printf 2.5; } >TRUNC.DAT
cd - >/dev/null || exit 1

GoodGrid='  1├          5\.00         6\.00         7\.00         0\.00'

start_vimo
load_file GOOD "$GoodGrid"
expect_gone 'Зчитування данних'
expect_screen '  Показник:Weight'

for name in COMMA BADCOUNT TOOMANY NEGATIVE BINARY; do
  load_file "$name" ' не зчитано !!!'
  expect_load_refused "$name"
  expect_gone 'не зчитано'
  expect_screen "$GoodGrid"
  screen | grep -q '  Показник:Weight ' || fail "$name: the indicator changed"
  screen | grep -q '  Одиниця вимiру :kg ' || fail "$name: the unit changed"
  expect_running
done

# Ends after the second value: five positions entered, the last three zeros.
load_file TRUNC '  1├          1\.50         2\.50         0\.00         0\.00         0\.00'
[[ $(cell_style 8 72) == *fg=97* ]] || fail "TRUNC: position 5 not shown as entered: $(cell_style 8 72)"
[[ $(cell_style 9 20) == *fg=37* ]] || fail "TRUNC: position 6 shown as entered: $(cell_style 9 20)"
expect_running
pass load of malformed files
