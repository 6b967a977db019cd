#!/usr/bin/env bash
# The printer LPT1 a named pipe that nobody reads: start-up does not wait for
# it (it would never end), printing asks "НЕ ГОТОВО ! Повторити ?" and "Нi"
# returns to the grid. Once a reader is there (the printer switched on), the next printout
# goes through.
source "$(dirname "$0")/lib.sh"

mkfifo "$WORK/LPT1"
start_shell
started=$(now)
enter_vimo
echo "  start-up in $(elapsed_since "$started") s"

send 2 Enter 4
expect_screen '  1├          2\.00         4\.00'
print_data
started=$(now)
answer_not_ready_no
echo "  the not-ready question and the way back in $(elapsed_since "$started") s"

# The printer switched on: the printout arrives, readiness line end first.
# The reader holds the pipe open before printing starts (read and write, an
# open that does not wait for a writer).
exec 3<>"$WORK/LPT1"
cat <&3 >"$WORK/printed" &
reader=$!
exec 3<&-
on_cleanup "kill $reader 2>/dev/null"
print_data
printf '\r\n%s\r\n' "$(cp866 '                         Пpогpама стат.аналiзу VIMO')" >"$WORK/expected"
poll_until grep -q '4\.00' "$WORK/printed" || fail "nothing printed: $(od -c "$WORK/printed" | tail -5)"
expect_gone 'Ввiмкнiть принтер'
screen | grep -q 'НЕ ГОТОВО' && fail "not ready although the printer reads"
head -c "$(stat -c %s "$WORK/expected")" "$WORK/printed" | cmp -s - "$WORK/expected" || fail "the printout does not begin as it should: $(od -c "$WORK/printed" | head -3)"
grep -qaE '^ +2\.00 +4\.00' <(tr -d '\r' <"$WORK/printed") || fail "the values are not printed: $(od -c "$WORK/printed" | tail -5)"

exit_without_saving
kill "$reader" 2>/dev/null
wait_processes_gone "$reader"
pass "printer not ready, then ready"
