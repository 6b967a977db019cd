#!/usr/bin/env bash
# The terminal made smaller than 80x24 and larger again during the save
# dialog: the notice shows while it is too small, the dialog comes back drawn
# in full as it was, keys typed meanwhile are kept, and the save still works.
source "$(dirname "$0")/lib.sh"

resize() { tm resize-window -t "$SESSION" -x "$1" -y "$2"; }

start_vimo
send 2 Enter 4
expect_screen '  1├          2\.00         4\.00'
send F2
expect_screen "Iм'я  файлу"
type_text RES
expect_screen '     RESO    \.DAT'
before=$(screen_look)

resize 40 10
# Not cut off at 40 columns: word by word, then how to leave.
expect_screen '^Термiнал 40x10: потрiбно щонайменше *$'
expect_screen '^80x24 *$'
expect_screen '^Ctrl\+C - вихiд *$'
[ "$(screen | grep -c .)" = 3 ] || fail "more than the notice on the small terminal"
resize 80 25
looks_as_before() { [ "$(screen_look)" = "$before" ]; }
poll_until looks_as_before
[ "$(screen_look)" = "$before" ] || fail "the screen differs after the resize: $(diff <(echo "$before") <(screen_look) | head)"

# Still the same field: the name goes on where it was.
type_text 'IZE '
send Enter
expect_screen 'У файл записуем данi починаючи'
send Enter Enter
expect_screen 'Назва дослiду'

# Keys typed while the terminal is too small wait until it is large again.
resize 60 20
expect_screen '^Термiнал 60x20: потрiбно щонайменше 80x24'
type_text Small
resize 80 25
expect_screen '│ Small {35}│'
expect_screen ' Назва дослiду : '
send Enter Enter Enter
expect_gone 'Запис данних'
expect_screen '  Файл :RESIZE  \.DAT'
wait_for_file "$WORK/RESIZE.DAT" || fail "RESIZE.DAT not written"
head -c 7 "$WORK/RESIZE.DAT" | cmp -s - <(printf 'Small  ') || fail "RESIZE.DAT: wrong experiment name"
tail -c 28 "$WORK/RESIZE.DAT" | cmp -s - <(value_lines 2.00 4.00) || fail "RESIZE.DAT: wrong values"
expect_running
pass resize during a dialog
