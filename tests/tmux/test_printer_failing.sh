#!/usr/bin/env bash
# A printer that fails: LPT1 a link to /dev/full (every write fails), and a
# printer that stops taking bytes in the middle of a printout (a pipe of 4 KB
# whose reader reads nothing). The question "НЕ ГОТОВО ! Повторити ?" comes
# and the program keeps running: "Так" once the printer works again prints,
# "Нi" returns to the grid.
source "$(dirname "$0")/lib.sh"

# --- /dev/full, through F5
ln -s /dev/full "$WORK/LPT1"
start_vimo
send 2 Enter 4
expect_screen '  1├          2\.00         4\.00'
print_results 2 '│   M   │    3\.00     │'
expect_screen '║ *НЕ ГОТОВО ! Повторити \? *║'
expect_running
# The printer mended (LPT1 becomes a plain file, which the program creates): "Так" prints.
rm "$WORK/LPT1"
send Enter
expect_gone 'НЕ ГОТОВО'
expect_gone 'Ввiмкнiть принтер'
expect_screen '  1├          2\.00         4\.00'
[ -f "$WORK/LPT1" ] || fail "nothing printed after the retry"
head -c 2 "$WORK/LPT1" | cmp -s - <(crlf '') || fail "the printout lacks its readiness line end"
grep -qa "^$(cp866 '          4  Середня арифметична                   M   ')    3\.00  " "$WORK/LPT1" ||
  fail "the mean is not printed: $(od -c "$WORK/LPT1" | sed -n 40,60p)"
tail -c 3 "$WORK/LPT1" | cmp -s - <(printf '\b\r\n') || fail "the results printout does not end in a backspace"
exit_without_saving

# --- a printer that stops in the middle: 500 values are some 7 KB, the pipe takes 4 KB
rm "$WORK/LPT1"
mkfifo "$WORK/LPT1"
DATA_HEADER=(Experiment kg Weight)
mapfile -t values < <(seq -f %.0f.00 500)
datafile "$WORK/MANY.DAT" "${values[@]}"
# Holds the pipe open without reading; once told (the file "drain"), takes what is in it.
"$HELPER" hold-pipe "$WORK/LPT1" &
reader=$!
on_cleanup "kill $reader 2>/dev/null"
enter_vimo
load_file MANY ' 41├         41\.00        42\.00'
print_data
started=$(now)
expect_screen 'НЕ ГОТОВО ! Повторити \?'
echo "  question after $(elapsed_since "$started") s"
touch "$WORK/drain"
wait_for_file "$WORK/printed" || fail "the reader got nothing"
size=$(stat -c %s "$WORK/printed")
echo "  the printer took $size bytes"
(( size > 2 && size < 6000 )) || fail "not stopped in the middle: $size bytes"
head -c 2 "$WORK/printed" | cmp -s - <(crlf '') || fail "the printout lacks its readiness line end"
answer_not_ready_no
expect_screen ' 41├         41\.00        42\.00'
exit_without_saving
pass printer failing
