#!/usr/bin/env bash
# Pasting into the real program: the terminal's bracketed paste is on while
# it runs, so that a pasted column lands in consecutive cells, and off again
# however it ends (the shell then gets a paste as plain text). A paste as a
# spreadsheet in a Ukrainian locale copies it: thousands grouped by a
# no-break space, wide or narrow, or an apostrophe; the count is the values
# pasted, the cursor on the position after the last, where a second paste or
# a value typed goes on, and a paste in the middle keeps the count. A paste
# whose end never comes ends by itself.
source "$(dirname "$0")/lib.sh"

Fixtures=$(cd "$(dirname "$0")/../fixtures/paste" && pwd)

# A paste after the program has ended arrives unmarked.
expect_paste_unmarked() {
  send 'cat -v > pasted.txt' Enter
  tm load-buffer -b after - <<<"7,5"
  tm paste-buffer -b after -p -d -t "$TARGET"
  send C-d
  poll_until file_written "$WORK/pasted.txt" || fail "$1: nothing pasted into the shell"
  grep -q '200~' "$WORK/pasted.txt" && fail "$1: bracketed paste left on: $(cat "$WORK/pasted.txt")"
  grep -q '^7,5' "$WORK/pasted.txt" || fail "$1: the shell got: $(cat "$WORK/pasted.txt")"
  rm -f "$WORK/pasted.txt"
}

start_vimo
for column in column-crlf column-lf; do
  send Home
  tm load-buffer -b column "$Fixtures/$column.txt"
  tm paste-buffer -b column -p -d -t "$TARGET"
  expect_screen '  1├          1\.50         2\.25         3\.00         0\.00'
  screen | grep -q 'ВИХIД З ПРОГРАМИ' && fail "$column: a pasted character taken as a command"
done
# The cursor stands after the last value pasted: the next paste goes on there.
tm load-buffer -b commas "$Fixtures/decimal-commas.txt"
tm paste-buffer -b commas -p -d -t "$TARGET"
expect_screen '  1├          1\.50         2\.25         3\.00        12\.50         0\.75'
exit_without_saving
expect_paste_unmarked "after the exit"
pass "a pasted column lands in consecutive cells"

# Nine values into an empty grid: the count is 9 (the calculation offers 1
# to 9) and the cursor is on the tenth, where a digit typed lands.
enter_vimo
tm set-buffer -b nine "$(printf '%s\n' 1 2 3 4 5 6 7 8 9)"
tm paste-buffer -b nine -p -d -t "$TARGET"
expect_screen '  6├          6\.00         7\.00         8\.00         9\.00         0\.00'
send F4
expect_screen 'Введено всього 9 чисел'
expect_screen '   з   1     по   9  число'
send Escape
expect_gone 'Введено всього'
send 5
expect_screen '  6├          6\.00         7\.00         8\.00         9\.00         5\.00'
# Thousands: "1 234,5" (a no-break space), "12 345" (a narrow one), "1'000"; a
# blank still separates two values. Pasted from position 2, in the middle of
# the ten: the count stays 10.
send Home Right
tm set-buffer -b thousands "$(printf '1\u00a0234,5\t12\u202f345\n1'"'"'000 7\n')"
tm paste-buffer -b thousands -p -d -t "$TARGET"
expect_screen '  1├          1\.00      1234\.50     12345\.00      1000\.00         7\.00'
expect_screen '  6├          6\.00         7\.00         8\.00         9\.00         5\.00'
send F4
expect_screen 'Введено всього 10 чисел'
send Escape
expect_gone 'Введено всього'
exit_without_saving
pass "thousands separators, and the count of what was pasted"

# A paste whose end never comes (a terminal or a link that dropped it): a
# second after its last byte what came is the paste, and the keys typed
# after it are keys again; the next real paste lands whole.
enter_vimo
type_text $'\e[200~4\n5'
expect_screen '  1├          4\.00         5\.00         0\.00'
send 6
expect_screen '  1├          4\.00         5\.00         6\.00         0\.00'
send Right
tm set-buffer -b real "$(printf '%s\n' 7 8)"
tm paste-buffer -b real -p -d -t "$TARGET"
expect_screen '  1├          4\.00         5\.00         6\.00         7\.00         8\.00'
exit_without_saving
pass "a paste without its end ends, and keys are keys again"

enter_vimo
kill -TERM "$(vimo_pid)"
expect_exit 143
expect_paste_unmarked "after SIGTERM"
pass "bracketed paste is off again after the program"
