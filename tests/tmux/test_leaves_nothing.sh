#!/usr/bin/env bash
# A start leaves nothing behind: start-up creates no printer file and no
# lock, and a clean exit leaves the directory as it was, a kill only the
# recovery; a printer that is a link to nothing (a USB printer not plugged
# in) is a printer not ready, and nothing appears where the link points; a
# printout changes nothing the user typed, so closing the terminal after it
# leaves nothing to restore.
source "$(dirname "$0")/lib.sh"

Question='Вiдновити незбереженi данi \?'
# The working directory holds exactly these names (none: empty), besides
# what the test's shell keeps there (the terminal settings, the process id).
expect_listing() {
  local got
  got=$(ls -A "$WORK" | grep -vxE 'before\.stty|after\.stty|vimo\.pid|usb|closed\.(pid|code)' | tr '\n' ' ')
  [ "$got" = "$1" ] || fail "the directory holds: '$got', not '$1'"
}

start_shell

# --- a start and a clean exit, with or without values typed
run_vimo
expect_screen '█'
expect_listing ''
send Space
expect_screen '  1├          0\.00'
send F10
expect_screen "Iм'я  файлу"
send Escape
expect_exit 0
expect_listing ''
enter_vimo
send 4 Enter 5
expect_screen '  1├          4\.00         5\.00'
poll_until test -e "$WORK/.vimo-recovery.DAT" || fail "no recovery of the values typed"
exit_without_saving
expect_listing ''
pass "a start and a clean exit leave the directory as it was"

# --- a kill: the recovery alone
enter_vimo
send 6
expect_screen '  1├          6\.00'
poll_until test -e "$WORK/.vimo-recovery.DAT" || fail "no recovery of the value typed"
kill -KILL "$(vimo_pid)"
expect_screen '^EXIT=137'
give_back_terminal
expect_gone 'EXIT=137'
expect_listing '.vimo-recovery.DAT '
rm "$WORK/.vimo-recovery.DAT"
pass "a kill leaves the recovery and nothing more"

# --- LPT1 a link to a printer that is not plugged in
mkdir "$WORK/usb"
ln -s "$WORK/usb/lp0" "$WORK/LPT1"
enter_vimo
send 2 Enter 4
expect_screen '  1├          2\.00         4\.00'
print_data
answer_not_ready_no
[ -z "$(ls -A "$WORK/usb")" ] || fail "something was made where the link points: $(ls -A "$WORK/usb")"
# Plugged in: the device is there, and the printout goes to it.
: >"$WORK/usb/lp0"
print_data
poll_until grep -qa '4\.00' "$WORK/usb/lp0" || fail "nothing printed through the link"
expect_gone 'Ввiмкнiть принтер'
[ -L "$WORK/LPT1" ] || fail "the link was replaced"
exit_without_saving
rm "$WORK/LPT1"
pass "a link to a missing printer is a printer not ready, and nothing is made at its target"

# --- a printout is no change: after it, the terminal closed, nothing to restore
printf 'Control\r\ng\r\nWeight\r\n2\r\n        1.50\r\n        2.50\r\n' >"$WORK/CONTROL.DAT"
tm new-window -d -n closed "cd '$WORK' && TERM=xterm-256color bash -c 'trap \"\" HUP; (echo \$BASHPID > closed.pid; exec \"$VIMO\" CONTROL.DAT); echo \$? > closed.code'"
wait_for_file "$WORK/closed.pid" || fail "the window did not start"
in_pane closed expect_screen '█'
in_pane closed send Space
in_pane closed expect_screen '  1├          1\.50         2\.50'
in_pane closed send F7
in_pane closed expect_screen 'Надрукувати   данi'
in_pane closed send Enter Enter Enter Enter
poll_until grep -qa '2\.50' "$WORK/LPT1" || fail "nothing printed"
in_pane closed expect_gone 'Ввiмкнiть принтер'
tm kill-window -t closed
wait_for_file "$WORK/closed.code" || fail "vimo did not end when its terminal went away"
[ "$(cat "$WORK/closed.code")" = 129 ] || fail "exit code after the hang-up: $(cat "$WORK/closed.code")"
expect_listing 'CONTROL.DAT LPT1 '
run_vimo CONTROL.DAT
expect_screen '█'
send Space
expect_screen '  1├          1\.50         2\.50'
screen | grep -qE "$Question" && fail "asked to restore after a printout"
exit_without_saving
pass "a printout is no change: nothing to restore after the terminal closed"
