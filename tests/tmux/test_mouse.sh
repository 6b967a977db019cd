#!/usr/bin/env bash
# The mouse in a real terminal. A terminal attached to tmux sends the bytes
# an xterm sends for a click and for the wheel; tmux, with its own mouse
# option on, passes them on to the program only while the program has asked
# for the mouse's reports, in the form it asked for (SGR), and shows which
# modes the program left on. The program asks for buttons and the wheel in
# the SGR form, never for drags or moves; a click on a cell, an item of the
# menu, a button of the yes/no box and a field, the wheel, the line of
# function keys; the old X10 form too; on a terminal of 24 rows a click
# lands on the row it shows. Every way out leaves no mouse mode on; with
# --no-mouse, VIMO_MOUSE=0 or a terminal type that reports no mouse the
# program asks for none.
source "$(dirname "$0")/lib.sh"

start_shell xterm-256color 80 25
attach_client 80 25

# --- clicks, the wheel and the old form on every kind of screen
run_vimo
expect_screen '█'
expect_mouse_modes "$MOUSE_ON"
click 40 12  # the title screen takes a click as any key
expect_screen 'F1-допомога F2-запис'
send 5 Right 6
expect_screen '  1├          5\.00         6\.00'
click 30 10  # row 3, column 2 of the grid: position 12
send 7
expect_screen ' 11├          0\.00         7\.00'
pass "a click on a cell moves there"

wheel down 40 12
expect_screen ' 10├'
wheel up 40 12
expect_screen '  1├          5\.00         6\.00'
pass "the wheel scrolls as PgDn and PgUp"

click_x10 44 8  # the old form: row 1, column 3, position 3
send 9
expect_screen '  1├          5\.00         6\.00         9\.00'
pass "a click in the X10 form"

click 30 8  # position 2
send IC
expect_screen 'Вставити число'
click 42 20  # "Нi "
expect_gone 'Вставити число'
send IC
expect_screen 'Вставити число'
click 37 20  # "Так"
expect_screen '  1├          5\.00         0\.00         6\.00         9\.00'
pass "a click answers the yes/no box"

click 41 23  # "F4" on the line of function keys
expect_screen 'Обчислення проводим починаючи'
click 43 7  # the range's last field ("13 ": the count), from the first
send DC DC 3 Enter
expect_screen 'Розрахунки проведено    для    1 -   3 елементiв'
click 10 10  # the results screen takes a click as any key
expect_gone 'Р О З Р А Х У Н О К'
pass "a click reaches the second field of a dialog and closes the results"

click 71 23  # "F9"
expect_screen 'ГОЛОВНЕ  МЕНЮ'
click 30 12  # " Обнулення  даних"
expect_gone 'ГОЛОВНЕ  МЕНЮ'
expect_screen '  1├          0\.00         0\.00         0\.00         0\.00         0\.00'
pass "a click on a menu item runs it"
expect_mouse_modes "$MOUSE_ON"
exit_without_saving
pass "a clean exit leaves no mouse mode on"

# --- every other way out
for signal in TERM:143 HUP:129; do
  enter_vimo
  expect_mouse_modes "$MOUSE_ON"
  kill -"${signal%:*}" "$(vimo_pid)"
  expect_exit "${signal#*:}"
  pass "SIG${signal%:*} leaves no mouse mode on"
  rm -f "$WORK"/.vimo-recovery.*
done

# A crash: the signal's handler gives the terminal back before the program
# dies (under the sanitizers it then reports and ends with code 1).
enter_vimo
expect_mouse_modes "$MOUSE_ON"
kill -SEGV "$(vimo_pid)"
expect_exit '[0-9][0-9]*'
send clear Enter
expect_gone 'EXIT='
pass "a crash leaves no mouse mode on"
rm -f "$WORK"/.vimo-recovery.*

# The notice of a terminal too small leaves the mouse to the terminal while
# it shows; Ctrl+C from it leaves the program.
enter_vimo
tm resize-window -t "$TARGET" -x 80 -y 20
expect_screen '^Ctrl\+C - вихiд'
expect_mouse_modes "$MOUSE_OFF"
tm resize-window -t "$TARGET" -x 80 -y 25
expect_screen 'F1-допомога F2-запис'
expect_mouse_modes "$MOUSE_ON"
leave_by_the_notice 20
tm resize-window -t "$TARGET" -x 80 -y 25
# The shell's terminal has its 25 rows again before the next start notes them.
shell_has_25_rows() {
  send 'clear; stty size' Enter
  sleep 0.1
  screen_shows '^25 80 *$'
}
poll_until shell_has_25_rows || fail "the shell's terminal stayed smaller"
pass "the too-small notice leaves the mouse off, and leaving from it too"
rm -f "$WORK"/.vimo-recovery.*

# A printout to a PDF, then a clean exit: the mouse stays the program's
# until the end.
enter_vimo --printer=pdf
send 2 Enter 4
expect_screen '  1├          2\.00         4\.00'
print_results 2 '│   M   │    3\.00     │'
expect_gone 'Ввiмкнiть принтер'
pdf_written() { compgen -G "$WORK/vimo-*.pdf" >/dev/null; }
poll_until pdf_written || fail "no PDF was written"
expect_mouse_modes "$MOUSE_ON"
click 24 8  # position 2
send 8
expect_screen '  1├          2\.00         8\.00'
exit_without_saving
pass "printing a PDF keeps the mouse, and the exit after it leaves none on"

# --- the mouse left to the terminal: tmux keeps the click
for way in --no-mouse VIMO_MOUSE=0 vt220; do
  case $way in
    --no-mouse) enter_vimo --no-mouse ;;
    VIMO_MOUSE=0)
      send 'export VIMO_MOUSE=0' Enter
      enter_vimo
      ;;
    vt220)
      send 'unset VIMO_MOUSE; export TERM=vt220' Enter
      enter_vimo
      ;;
  esac
  expect_mouse_modes "$MOUSE_OFF"
  click 24 8
  send 3
  expect_screen '  1├          3\.00'
  exit_without_saving
  pass "$way: no mouse mode, and the click stays the terminal's"
done
send 'export TERM=xterm-256color' Enter

# --- 24 rows: the first screen row is left out, a click lands where it shows
stop_server
start_shell xterm-256color 80 24
attach_client 80 24
enter_vimo
expect_mouse_modes "$MOUSE_ON"
click 30 9  # terminal row 9 shows grid row 3
send 7
expect_screen ' 11├          0\.00         7\.00'
click 71 22  # the line of function keys is on terminal row 22
expect_screen 'ГОЛОВНЕ  МЕНЮ'
click 30 11  # " Обнулення  даних" on screen row 12
expect_gone 'ГОЛОВНЕ  МЕНЮ'
expect_gone '7\.00'
exit_without_saving
pass "on 24 rows a click lands on the row the terminal shows"
