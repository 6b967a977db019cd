#!/usr/bin/env bash
# Pastes that add on, and undo in the real program: two pastes in a row and a
# value typed after them lose nothing (tmux's bracketed paste); every kind of
# step taken back by Ctrl+Z and done again by Ctrl+Y or Ctrl+Shift+Z; a clear
# undone is in the recovery again, which a SIGKILL leaves for the next start.
source "$(dirname "$0")/lib.sh"

Data=$WORK/.vimo-recovery.DAT
# The pattern of a row of the grid (its label, then the values as the grid
# writes them), and expecting it.
row_pattern() {
  local label=$1
  shift
  printf '%3s├ ' "$label"
  printf '%13s' "$@" | sed 's/\./\\./g'
}
expect_row() { expect_screen "$(row_pattern "$@")"; }
Pasted=$(row_pattern 1 10.10 10.20 10.30 10.40 20.10)

start_vimo
# A column copied from a spreadsheet, with its line end; then two values
# without one, and a value typed.
printf '10.1\n10.2\n10.3\n10.4\n' | tm load-buffer -b first -
tm paste-buffer -b first -p -d -t "$TARGET"
expect_row 1 10.10 10.20 10.30 10.40 0.00
# The position after the paste: the highlight, drawn as not yet entered
# (dark grey on light grey, where an entered one is black).
[ "$(cell_style 8 63)" = "fg=90 bg=47 bold=0 reverse=0" ] || fail "the position after the paste: $(cell_style 8 63)"
printf '20.1\n20.2' | tm load-buffer -b second -
tm paste-buffer -b second -p -d -t "$TARGET"
expect_screen "$Pasted"
expect_row 6 20.20 0.00
send 1 5
expect_row 6 20.20 15.00
[ "$(cell_style 9 36)" = "fg=30 bg=47 bold=0 reverse=0" ] || fail "the value typed: $(cell_style 9 36)"
send F4
expect_screen 'Введено всього 7 чисел'
send Escape
expect_gone 'Введено всього'
pass "two pastes in a row and a value typed after them lose nothing"

# Each step back and again: the value typed, the second paste; Ctrl+Shift+Z
# as Ctrl+Y (tmux tells it apart, the program having asked for
# modifyOtherKeys).
send C-z
expect_row 6 20.20 0.00
send C-z
expect_row 1 10.10 10.20 10.30 10.40 0.00
send C-y
expect_screen "$Pasted"
send C-S-z
expect_row 6 20.20 15.00
# Ins and Del at position 2, each answered "Так", and undone.
send Home Right Insert
expect_screen 'Вставити число'
send Enter
expect_row 1 10.10 0.00 10.20 10.30 10.40
send C-z
expect_screen "$Pasted"
send Delete
expect_screen 'Вилучити число'
send Enter
expect_row 1 10.10 10.30 10.40 20.10 20.20
send C-z
expect_screen "$Pasted"
pass "a value typed, a paste, Ins and Del undone and redone"

# The clear of the main menu: no question, and no recovery left (the grid is
# as it started); undone, the values are in the recovery again.
poll_until grep -qs '10\.10' "$Data" || fail "no recovery of the values"
send F9
expect_screen 'ГОЛОВНЕ  МЕНЮ'
send Down Down Down Down Down Down Down Enter
expect_row 1 0.00 0.00 0.00 0.00 0.00
poll_until eval '[ ! -e "$Data" ]' || fail "the recovery of the values stays after the clear"
send C-z
expect_screen "$Pasted"
poll_until grep -qs '15\.00' "$Data" || fail "the values undone are not in the recovery"
kill -KILL "$(vimo_pid)"
expect_screen '^EXIT=137'
give_back_terminal
expect_gone 'EXIT=137'
restore_vimo
expect_screen "$Pasted"
expect_row 6 20.20 15.00
pass "a clear undone is in the recovery again, and a SIGKILL leaves it"

# A load over the values: undone, the values, the header texts and the
# data-file name come back.
datafile "$WORK/CTRL.DAT" 30.00 31.00
load_file CTRL '  Показник:Weight'
expect_row 1 30.00 31.00 0.00
expect_screen '  Файл :CTRL    \.DAT'
send C-z
expect_screen "$Pasted"
# The header lines are written over, as after a load: a shorter text leaves
# the end of the longer one behind it.
expect_screen '  Файл :VIMO\.DAT'
expect_screen '  Показник: eight'
send C-y
expect_row 1 30.00 31.00 0.00
expect_screen '  Файл :CTRL    \.DAT'
exit_without_saving
pass "a load undone and redone"

# The terminal sends modified keys as it did before the program: Ctrl+Shift+Z
# no longer comes as the sequence of modifyOtherKeys.
send 'cat -v > keys.txt' Enter
send C-S-z Enter C-d
poll_until file_written "$WORK/keys.txt" || fail "nothing typed into the shell"
grep -q '\[90;6u' "$WORK/keys.txt" && fail "modifyOtherKeys left on: $(cat "$WORK/keys.txt")"
pass "modifyOtherKeys is off again after the program"
