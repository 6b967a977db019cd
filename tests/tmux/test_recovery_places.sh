#!/usr/bin/env bash
# Recovery, where and how often: a paste of 5000 keys writes the recovery
# file at most once a tenth of a second, and not again once it is in; a second program in the same directory keeps its own recovery
# in the state directory, both are killed together and both are recovered,
# the newest first; in a read-only working directory the recovery goes to
# the user's state directory and is offered there at the next start.
source "$(dirname "$0")/lib.sh"

Data=$WORK/.vimo-recovery.DAT
Question='Вiдновити незбереженi данi \?'

# --- 5000 keys at once: written at most once a tenth of a second while they
# come (never once a key), and nothing more once they are over
start_vimo
count_moves() {
  "$HELPER" count-moves "$WORK" .vimo-recovery.DAT "$WORK/$1" &
  on_cleanup "kill $! 2>/dev/null"
  poll_until test -e "$WORK/$1.ready" || fail "the counter did not start"
}
count_moves moves
keys=''
for ((i = 0; i < 2500; i++)); do keys+=$'1\r'; done
tm set-buffer -b paste "$keys"
started=$(now)
tm paste-buffer -b paste -t "$TARGET" -d
expect_screen '495├          1\.00         1\.00         1\.00         1\.00         1\.00'
settled() { [ "$(sed -n 4p "$Data" 2>/dev/null | tr -d '\r')" = 499 ]; }
poll_until settled || fail "the recovery never held the paste"
took=$(elapsed_since "$started")
count_moves after
# Past the throttle's time and the flush: nothing more is written.
sleep 1.5
touch "$WORK/moves.stop" "$WORK/after.stop"
poll_until file_written "$WORK/moves" || fail "the counter did not finish"
poll_until file_written "$WORK/after" || fail "the second counter did not finish"
bound=$(awk -v t="$took" 'BEGIN { print 2 + int(t / 0.1) }')
echo "  the paste took $took s to land, and wrote the recovery $(cat "$WORK/moves") times"
[ "$(cat "$WORK/moves")" -le "$bound" ] || fail "the paste wrote the recovery $(cat "$WORK/moves") times in $took s"
[ "$(cat "$WORK/after")" = 0 ] || fail "written $(cat "$WORK/after") times after the paste was in"
exit_without_saving
pass "a paste of 5000 keys writes the recovery at most once a tenth of a second"

# --- two programs in one directory, killed together, both recovered
state_dir=$WORK/.local/state/vimo
enter_vimo
send 6 Enter 7
expect_screen '  1├          6\.00         7\.00'
poll_until file_written "$Data" || fail "no recovery file of the first program"
first=$(cat "$Data")
first_pid=$(vimo_pid)
tm new-window -d -n second "cd '$WORK' && TERM=xterm-256color bash -c 'echo \$\$ > second.pid; exec \"$VIMO\"'"
poll_until file_written "$WORK/second.pid" || fail "the second program did not start"
in_pane second expect_screen '█'
in_pane second send Space
in_pane second expect_screen '  1├          0\.00'
in_pane second send 9 Enter 8
in_pane second expect_screen '  1├          9\.00         8\.00'
screen_of_second=$(in_pane second screen)
grep -qE "$Question" <<<"$screen_of_second" && fail "the second program offered the first one's recovery"
second_recovery() { compgen -G "$state_dir/recovery-*-1.DAT" >/dev/null; }
poll_until second_recovery || fail "the second program keeps no recovery of its own"
[ "$(stat -c %a "$state_dir")" = 700 ] || fail "the state directory is $(stat -c %a "$state_dir")"
[ "$(stat -c %a "$state_dir"/recovery-*-1.DAT)" = 600 ] || fail "the second recovery is not the user's alone"
[ "$(cat "$Data")" = "$first" ] || fail "the second program changed the first one's recovery"
kill -KILL "$first_pid" "$(cat "$WORK/second.pid")"
wait_processes_gone "$first_pid" "$(cat "$WORK/second.pid")"
expect_screen '^EXIT=137'
give_back_terminal
expect_gone 'EXIT=137'
# The newer one (the second program's typing came last) first, then the other.
for values in '9\.00         8\.00' '6\.00         7\.00'; do
  run_vimo
  expect_screen '█'
  send Space
  expect_screen "$Question"
  expect_screen "  1├          $values"
  send Enter
  expect_gone "$Question"
  expect_screen "  1├          $values"
  exit_without_saving
done
[ ! -e "$Data" ] && ! compgen -G "$state_dir/recovery-*" >/dev/null || fail "recoveries left: $(ls -A "$WORK" "$state_dir")"
pass "two programs in one directory, killed together, are both recovered"

# --- a read-only working directory: the state directory
mkdir "$WORK/ro" "$WORK/ro2" "$WORK/home"
for dir in ro ro2; do
  if ! mount -t tmpfs -o size=64k tmpfs "$WORK/$dir" 2>/dev/null; then
    skip "mounting a tmpfs is impossible here, the read-only directory is not tried"
  fi
  on_cleanup "umount '$WORK/$dir'"
  mount -o remount,ro "$WORK/$dir" || fail "cannot remount read-only"
done
state_dir=$WORK/home/.local/state/vimo
# start_in_ro WINDOW DIRECTORY
start_in_ro() {
  rm -f "$WORK/ro.pid"
  tm new-window -d -n "$1" "cd '$WORK/$2' && env HOME='$WORK/home' TERM=xterm-256color bash -c 'echo \$\$ > ../ro.pid; exec \"$VIMO\"'"
  poll_until file_written "$WORK/ro.pid" || fail "no program in the read-only directory"
  in_pane "$1" expect_screen '█'
  in_pane "$1" send Space
}
start_in_ro ro1 ro
in_pane ro1 expect_screen '  1├          0\.00'
in_pane ro1 send 3 Enter 4
in_pane ro1 expect_screen '  1├          3\.00         4\.00'
has_recovery() { compgen -G "$state_dir/recovery-*.DAT" >/dev/null; }
poll_until has_recovery || fail "no recovery in the state directory"
kill -TERM "$(cat "$WORK/ro.pid")"
wait_processes_gone "$(cat "$WORK/ro.pid")"
start_in_ro ro2 ro
in_pane ro2 expect_screen "$Question"
in_pane ro2 send Enter
in_pane ro2 expect_screen '  1├          3\.00         4\.00'
kill -TERM "$(cat "$WORK/ro.pid")"
wait_processes_gone "$(cat "$WORK/ro.pid")"
# The same state directory, another read-only working directory: nothing is offered.
start_in_ro ro3 ro2
in_pane ro3 expect_screen '  1├          0\.00'
in_pane ro3 send 7
in_pane ro3 expect_screen '  1├          7\.00'
in_pane ro3 screen | grep -qE "$Question" && fail "offered in another directory"
kill -TERM "$(cat "$WORK/ro.pid")"
wait_processes_gone "$(cat "$WORK/ro.pid")"
pass "a read-only directory keeps its recovery in the state directory"
