#!/usr/bin/env bash
# Steady typing is saved: values typed a key every 50 ms for 8 s (no pause
# in which a write would wait for the keys to stop), then SIGKILL. The
# screen is read all along, each reading with its time; every value a
# reading showed 200 ms or more before the kill must be in the recovery
# (a value shown later may be missing), and the next start offers them.
source "$(dirname "$0")/lib.sh"

Data=$WORK/.vimo-recovery.DAT

start_vimo
# The largest value the grid shows: the values are 1, 2, 3, ... in order,
# and the one being typed shows a digit of it at most.
largest_shown() { screen | grep -oE '[0-9]+\.00' | sort -n | tail -1 | cut -d. -f1; }
(
  while [ ! -e "$WORK/readings.stop" ]; do
    t=$(now)
    echo "$t $(largest_shown)"
  done >"$WORK/readings"
) &
reader=$!
on_cleanup "kill $reader 2>/dev/null"

started=$(now)
i=0
while awk -v a="$started" -v b="$(now)" 'BEGIN { exit !(b - a < 8) }'; do
  i=$((i + 1))
  type_text "$i"
  sleep 0.05
  send Enter
  sleep 0.05
done
killed_at=$(now)
kill -KILL "$(vimo_pid)"
touch "$WORK/readings.stop"
wait "$reader"
expect_screen '^EXIT=137'
give_back_terminal
expect_gone 'EXIT=137'

# Shown 200 ms before the kill, at the latest reading that old.
required=$(awk -v k="$killed_at" '$1 <= k - 0.2 && $2 > m { m = $2 } END { print m + 0 }' "$WORK/readings")
[ -s "$Data" ] || fail "no recovery after $i values typed over 8 s"
count=$(sed -n 4p "$Data" | tr -d '\r')
kept=$(sed -n "5,$((4 + count))p" "$Data" | tr -d '\r ' | cut -d. -f1 | awk '$1 > 0' | paste -sd' ')
echo "  $i values typed, the screen showed $required 200 ms before the kill, the recovery holds ${kept##* }"
[ "$required" -gt 0 ] || fail "no reading of the screen"
[ "$kept" = "$(seq -s' ' 1 "${kept##* }")" ] || fail "the recovery's values are not 1 to n in order: $kept"
[ "${kept##* }" -ge "$required" ] || fail "the recovery holds ${kept##* }, the screen showed $required 200 ms before"

restore_vimo
expect_screen '  1├          1\.00         2\.00         3\.00         4\.00         5\.00'
send F4
expect_screen "Введено всього $count чисел"
send Escape
expect_gone 'Введено всього'
exit_without_saving
pass "steady typing is in the recovery within 200 ms, and offered after SIGKILL"
