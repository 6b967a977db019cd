#!/usr/bin/env bash
# Pasting into the real program: the terminal's bracketed paste is on while
# it runs, so that a pasted column lands in consecutive cells, and off again
# however it ends (the shell then gets a paste as plain text).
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
tm load-buffer -b commas "$Fixtures/decimal-commas.txt"
tm paste-buffer -b commas -p -d -t "$TARGET"
expect_screen '  1├          1\.50         2\.25         3\.00        12\.50         0\.75'
exit_without_saving
expect_paste_unmarked "after the exit"
pass "a pasted column lands in consecutive cells"

enter_vimo
kill -TERM "$(vimo_pid)"
expect_exit 143
expect_paste_unmarked "after SIGTERM"
pass "bracketed paste is off again after the program"
