#!/usr/bin/env bash
# No file replaced by surprise, in the real program: a save under the name of
# another file asks "Файл CTRL.DAT вже є. Замiнити ?" ("Нi" goes back to the
# name, "Так" replaces it), saving again to that file asks nothing, and once
# another program has changed it the save asks "... змiнено iншою програмою.
# Замiнити ?".
source "$(dirname "$0")/lib.sh"

Exists='║ *Файл CTRL\.DAT вже є\. Замiнити \? *║'
Changed='║ *Файл CTRL\.DAT змiнено iншою програмою\. Замiнити \? *║'

# F2 with the name part typed (none: the name offered), up to the range
# window or the question, whichever comes.
save_named() {
  send F2
  expect_screen "Iм'я  файлу"
  [ -z "${1:-}" ] || type_text "$(printf '%-8s' "$1")"
  send Enter
}
# Through the range and the header as offered, and the file written.
finish_save() {
  expect_screen 'У файл записуем данi починаючи'
  send Enter Enter
  expect_screen 'Назва дослiду'
  send Enter Enter Enter
  expect_gone 'Назва дослiду'
}
# The count line of the data file.
count_of() { sed -n 4p "$1" | tr -d '\r'; }

start_shell
datafile "$WORK/CTRL.DAT" 30.00 31.00 32.00
kept=$(cat "$WORK/CTRL.DAT")
enter_vimo
send 1 Enter 2
expect_screen '  1├          1\.00         2\.00'
save_named ctrl
expect_screen "$Exists"
expect_screen '║ +Так  Нi +║'
send Right Enter
expect_gone 'вже є'
expect_screen "     ctrl    \\.DAT"
send Escape
expect_gone "Iм'я  файлу"
[ "$(cat "$WORK/CTRL.DAT")" = "$kept" ] || fail "CTRL.DAT changed after Нi"
save_named ctrl
expect_screen "$Exists"
send Enter
finish_save
poll_until eval '[ "$(count_of "$WORK/CTRL.DAT")" = 2 ]' || fail "CTRL.DAT not replaced after Так"
pass "a save over another file asks first"

# Again to the file just saved, with a value changed: no question.
send Home 5
expect_screen '  1├          5\.00         2\.00'
save_named
finish_save
poll_until grep -q '^        5\.00' "$WORK/CTRL.DAT" || fail "not saved again"
pass "saving again asks nothing"

# Another program writes the file: the next save asks.
datafile "$WORK/CTRL.DAT" 40.00 41.00 42.00 43.00
send Home 6
save_named
expect_screen "$Changed"
send Enter
finish_save
poll_until eval '[ "$(count_of "$WORK/CTRL.DAT")" = 2 ]' || fail "the changed file not replaced after Так"
poll_until grep -q '^        6\.00' "$WORK/CTRL.DAT" || fail "not saved over the changed file"
exit_without_saving
pass "a save over a file changed since asks"

# The file loaded, saved back unchanged on disk: no question; F10's save
# asks over another file as F2's does.
datafile "$WORK/OTHER.DAT" 1.00 2.00
enter_vimo
load_file CTRL '  1├          6\.00'
save_named
finish_save
send F10
expect_screen "Iм'я  файлу"
type_text 'OTHER   '
send Enter
expect_screen '║ *Файл OTHER\.DAT вже є\. Замiнити \? *║'
send Right Enter
expect_gone 'вже є'
send Escape
expect_exit 0
[ "$(count_of "$WORK/OTHER.DAT")" = 2 ] && grep -q '^        1\.00' "$WORK/OTHER.DAT" || fail "OTHER.DAT changed"
pass "the file loaded saved back without a question, F10 asks over another"
