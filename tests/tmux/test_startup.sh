#!/usr/bin/env bash
# Start-up in a real terminal: the title screen, the grid, moving the
# highlight, and F10 leaving the terminal as it was.
source "$(dirname "$0")/lib.sh"

start_shell xterm-256color 80 25
run_vimo
expect_screen '█'                      # the title logo
send Space
expect_screen 'ВВЕДЕННЯ  ДАНИХ'
expect_screen 'F1-допомога F2-запис F3-зчитування F4-розрахунок F5-друк F6-файл F9-вихiд'
expect_screen '  1├          0\.00         0\.00'
expect_screen ' 41├'
# The highlight (black on light grey) moves with the arrow keys.
send Right Right
highlighted() {
  line=$(screen_colors | grep ' 1├')
  [[ $line == *$'\e[30m\e[47m'* || $line == *$'\e[30;47m'* ]]
}
poll_until highlighted || fail "no highlighted cell: $line"
# F10 offers the save dialog; Esc there still ends the program.
send F10
expect_screen "Iм'я  файлу"
send Escape
expect_exit 0
pass startup
