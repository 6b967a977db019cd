#!/usr/bin/env bash
# Loading files that are not good data files: a decimal comma, a count that
# is no number or lies outside 0..500, an executable. Each is refused with
# "не зчитано !!!" and leaves the series and the header as they were. A file
# that ends early is no error: the missing values are zeros.
source "$(dirname "$0")/lib.sh"

header() { printf 'Good experiment\r\nkg\r\nWeight\r\n'; }
cd "$WORK" || exit 1
{ header; printf '3\r\n5.00\r\n6.00\r\n7.00\r\n'; } >GOOD.DAT
{ header; printf '3\r\n1.5\r\n12,5\r\n3\r\n'; } >COMMA.DAT
{ header; printf 'x3\r\n1\r\n2\r\n3\r\n'; } >BADCOUNT.DAT
{ header; printf '501\r\n1\r\n2\r\n'; } >TOOMANY.DAT
{ header; printf -- '-1\r\n1\r\n'; } >NEGATIVE.DAT
head -c 65536 "$VIMO" >BINARY.DAT  # NUL bytes within its first line
{ header; printf '5\r\n1.50\r\n2.5'; } >TRUNC.DAT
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
