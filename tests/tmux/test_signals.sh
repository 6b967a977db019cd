#!/usr/bin/env bash
# SIGHUP and SIGTERM while a dialog is open: the program gives the terminal
# back as it found it and reports the signal in its exit code (128 + signal),
# also when the signal comes during the pause of a message.
source "$(dirname "$0")/lib.sh"

start_shell xterm-256color 80 25
while read -r signal code key dialog; do
  enter_vimo
  send "$key"
  expect_screen "$dialog"
  kill -"$signal" "$(vimo_pid)"
  expect_exit "$code"
  expect_gone 'ВВЕДЕННЯ  ДАНИХ'
  pass "$signal in the dialog of $key: exit code $code"
done <<'EOF'
HUP 129 F2 Iм'я  файлу
TERM 143 F4 Обчислення проводим починаючи
HUP 129 Escape ВИХIД З ПРОГРАМИ
EOF

# During the pause of a failure message, too.
enter_vimo
send F3
expect_screen "Iм'я  файлу"
type_text 'NONE    '
send Enter
expect_screen 'не зчитано !!!'
kill -TERM "$(vimo_pid)"
expect_exit 143
pass "TERM in the pause of the load failure message: exit code 143"
# The file name typed there is kept for recovery (test_recovery.sh); this
# test is about the way out, so the next start begins afresh.
rm -f "$WORK"/.vimo-recovery.*

# The terminal itself going away (its window closed): vimo ends by itself with 129.
# The shell there ignores the hang-up, so that it lives on to write down the exit code.
tm new-window -d -n hangup "cd '$WORK' && TERM=xterm-256color bash -c 'trap \"\" HUP; (echo \$BASHPID > hangup.pid; exec \"$VIMO\"); echo \$? > hangup.code'"
# shellcheck disable=SC2016  # read when cleaning up
on_cleanup 'wait_processes_gone "$(cat "$WORK/hangup.pid" 2>/dev/null)"'
wait_for_file "$WORK/hangup.pid" || fail "the hang-up window did not start"
# On the grid, or a key sent to close the title screen.
past_title() {
  screen_shows 'F1-допомога' && return 0
  screen_shows '█' && send Space
  return 1
}
in_pane hangup poll_until past_title || fail "vimo did not start in the hang-up window"
in_pane hangup send F2
in_pane hangup expect_screen "Iм'я  файлу"
tm kill-window -t hangup
wait_for_file "$WORK/hangup.code" || fail "vimo did not end when its terminal went away"
[ "$(cat "$WORK/hangup.code")" = 129 ] || fail "exit code after the hang-up: $(cat "$WORK/hangup.code")"
pass "the terminal closed: exit code 129"
