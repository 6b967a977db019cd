#!/usr/bin/env bash
# Recovery in the real program: values, header texts and a file name typed,
# then the program ended by SIGHUP, SIGTERM and SIGKILL in turn; the next
# start asks "Вiдновити незбереженi данi ?", "Так" brings everything back,
# "Нi" starts afresh and keeps the backup; after a full save, or an exit
# without saving, nothing is asked; a damaged recovery file is not offered
# and stays as it was.
source "$(dirname "$0")/lib.sh"

Data=$WORK/.vimo-recovery.DAT
Question='Вiдновити незбереженi данi \?'
Typed='  1├          1\.50         2\.25         3\.00'

# The grid is there and takes keys: no question stands in front of it.
expect_no_question() {
  send 7
  expect_screen '  1├          7\.00'
  screen | grep -qE "$Question" && fail "asked to restore"
  return 0
}

# Values, then the save dialog up to the unit, left with Esc: the name and
# the header texts typed stay, nothing is saved.
type_series_and_header() {
  send 1 . 5 Enter 2 . 2 5 Enter 3
  expect_screen "$Typed"
  send F2
  expect_screen "Iм'я  файлу"
  type_text 'EXP1    '
  send Enter
  expect_screen 'У файл записуем данi починаючи'
  send Enter Enter
  expect_screen 'Назва дослiду'
  type_text 'Dose test'
  send Enter
  type_text 'Weight'
  send Enter
  type_text 'mg'
  send Escape
  expect_screen '  Файл :EXP1    \.DAT'
  expect_screen '  Показник:Weight'
  poll_until file_written "$Data" || fail "no recovery file"
}

# The program ended by SIGKILL: nothing gives the terminal back, the shell does.
shell_back_after_kill() {
  expect_screen '^EXIT=137'
  give_back_terminal
  expect_gone 'EXIT=137'
}

# The program started again, past its title screen, up to the question.
start_again_to_question() {
  run_vimo
  expect_screen '█'
  send Space
  expect_screen "$Question"
  expect_screen '║ +Так  Нi +║'
}

start_shell
for signal in HUP TERM KILL; do
  enter_vimo
  type_series_and_header
  kill -"$signal" "$(vimo_pid)"
  case $signal in
    HUP) expect_exit 129 ;;
    TERM) expect_exit 143 ;;
    KILL)
      shell_back_after_kill
      ;;
  esac
  start_again_to_question
  send Enter
  expect_gone "$Question"
  expect_screen "$Typed"
  expect_screen '  Файл :EXP1    \.DAT'
  expect_screen '  Показник:Weight'
  expect_screen '  Одиниця вимiру :mg'
  [ -f "$Data" ] || fail "$signal: the recovery file went before anything was saved"
  exit_without_saving
  [ ! -e "$Data" ] || fail "$signal: the recovery stays after an exit without saving"
  pass "SIG$signal: restored after the question"
done

# "Нi": an empty series, and the recovery kept as the backup.
enter_vimo
type_series_and_header
kept=$(cat "$Data")
kill -TERM "$(vimo_pid)"
expect_exit 143
start_again_to_question
send Right Enter
expect_gone "$Question"
expect_screen '  1├          0\.00         0\.00'
[ "$(cat "$WORK/.vimo-recovery.backup.DAT")" = "$kept" ] || fail "no backup after Нi"
[ ! -e "$Data" ] || fail "the recovery file is still offered after Нi"
exit_without_saving
pass "Нi keeps the backup"

# A full save, then SIGKILL: nothing to ask.
enter_vimo
send 4 Enter 5
expect_screen '  1├          4\.00         5\.00'
poll_until file_written "$Data" || fail "no recovery file before the save"
save_data
poll_until file_written "$WORK/VIMO.DAT" || fail "not saved"
poll_until eval '[ ! -e "$Data" ]' || fail "the recovery stays after a full save"
kill -KILL "$(vimo_pid)"
shell_back_after_kill
enter_vimo
expect_no_question
exit_without_saving
pass "a full save leaves nothing to restore"

# A damaged recovery file: not offered, and left as it was.
enter_vimo
type_series_and_header
kill -TERM "$(vimo_pid)"
expect_exit 143
# A value of the exact ones edited by hand: the check no longer agrees.
sed -i 's/^values 8/values 9/' "$Data"
cp "$Data" "$WORK/data.damaged"
enter_vimo
cmp -s "$Data" "$WORK/data.damaged" || fail "the damaged file was changed"
expect_no_question
exit_without_saving
pass "a damaged recovery file is not offered"
