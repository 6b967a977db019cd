#!/usr/bin/env bash
# Every cell the program draws carries its own colours, so that a terminal
# whose default colours are not light grey on black shows the screens as on
# any other: on each colour terminal type, every screen of a session (title,
# grid, dialogs, results, menus, help, the question box, a full grid) has
# no cell in the terminal's default background, and no character in its
# default foreground. On vt220, without colours, every cell is in default
# colours instead.
source "$(dirname "$0")/lib.sh"

# 500 distinct values, the grid full.
DATA_HEADER=('Full grid' mm Length)
mapfile -t values < <(for ((i = 1; i <= 500; i++)); do printf '%d.%02d\n' $i $((i % 100)); done)
datafile "$WORK/FULL.DAT" "${values[@]}"

TERM_NOW=
# The screen now, seen by the rule for the terminal type.
look_at() {
  local name=$1 wrong
  if [ "$TERM_NOW" = vt220 ]; then
    wrong=$(screen_cells | awk '$3 != "fg=39" || $4 != "bg=49"' | head -3)
  else
    # A blank's foreground cannot be seen (and tmux records none for an erased one).
    wrong=$(screen_cells | awk '$4 == "bg=49" || ($3 == "fg=39" && NF > 6)' | head -3)
  fi
  [ -z "$wrong" ] || fail "$TERM_NOW, $name: cells in the wrong colours:
$wrong"
}

for TERM_NOW in xterm-256color tmux-256color screen screen-256color linux vt220; do
  start_shell "$TERM_NOW" 80 25
  run_vimo
  expect_screen '█'
  look_at title
  send Space
  expect_screen '  1├          0\.00'
  look_at "empty grid"
  send 1 . 5 Enter 2 . 2 5 Enter
  expect_screen '  1├          1\.50         2\.25'
  look_at "grid with values"
  send F4
  expect_screen 'Введено всього [0-9]+ чисел'
  look_at "range dialog"
  send Enter Enter
  expect_screen 'Р О З Р А Х У Н О К'
  look_at results
  send Space
  expect_gone 'Р О З Р А Х У Н О К'
  send F9
  expect_screen 'ГОЛОВНЕ  МЕНЮ'
  send Down Down
  look_at "main menu"
  send Escape
  expect_gone 'ГОЛОВНЕ  МЕНЮ'
  send F2
  expect_screen "Iм'я  файлу"
  look_at "name dialog"
  send Escape
  expect_gone "Iм'я  файлу"
  send F7
  expect_screen 'Надрукувати   данi'
  send Enter Enter
  expect_screen 'Назва дослiду :'
  send Enter
  expect_screen '║ +Так  Нi +║'
  look_at "question box"
  send Right Enter
  expect_gone 'ДРУКУВАТИ'
  send F1
  expect_screen 'ПРИЗНАЧЕННЯ'
  look_at help
  send Space
  expect_gone 'ПРИЗНАЧЕННЯ'
  load_file FULL '  1├          1\.01         2\.02'
  send PageDown PageDown Down
  expect_screen ' 59├         59\.59'
  look_at "full grid"
  send Escape
  expect_screen 'ВИХIД З ПРОГРАМИ'
  look_at "exit dialog"
  send Down Enter
  expect_exit 0
  stop_server
  pass "$TERM_NOW: the program's own colours in every cell"
done
