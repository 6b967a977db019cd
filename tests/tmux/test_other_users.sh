#!/usr/bin/env bash
# What other users leave in a directory everyone may write, and what the
# user may not write: another user's recovery is theirs (0600, never
# offered to this user, never replaced); links another user put at
# VIMO.DAT, VIMO.TXT and LPT1 are never followed by F2, F6 or F7 (the
# user's own link there is); a data file of mode 0444 is not replaced by F2.
#
# The machine's own rule (fs.protected_symlinks) stops links only in a
# sticky directory everyone may write and only where the link's owner does
# not own the directory; the program's rule is shown apart from it by a
# directory the link's owner owns and by a sticky directory only a group
# may write, where the kernel follows the link whatever its setting.
source "$(dirname "$0")/lib.sh"

Question='Вiдновити незбереженi данi \?'
start_shell

# --- a file of mode 0444: not replaced (root may write it, as cp does, so
# the program runs as the other user when the test runs as root)
who=
other_user && who=other
mkdir "$WORK/ro"
datafile "$WORK/ro/VIMO.DAT" 7.00
chmod 0444 "$WORK/ro/VIMO.DAT"
[ -z "$who" ] || chown -R "$OTHER_USER:" "$WORK/ro"
cp "$WORK/ro/VIMO.DAT" "$WORK/ro.kept"
open_window ro "$WORK/ro" "$who"
in_pane ro send 2 Enter 3
in_pane ro expect_screen '  1├          2\.00         3\.00'
TARGET=ro save_data '' over
in_pane ro expect_screen '  не записано !!!'
in_pane ro expect_gone 'не записано'
cmp -s "$WORK/ro/VIMO.DAT" "$WORK/ro.kept" || fail "the file of mode 0444 was replaced"
[ "$(stat -c %a "$WORK/ro/VIMO.DAT")" = 444 ] || fail "its mode changed"
[ "$(ls -A "$WORK/ro" | grep -c '^\.vimo-tmp')" = 0 ] || fail "a temporary left: $(ls -A "$WORK/ro")"
leave_window ro
pass "a data file the user may not write is not replaced"

if ! other_user; then
  echo "SKIP (the other cases): not root, no other user's files can be made here"
  exit 0
fi
protected=$(cat /proc/sys/fs/protected_symlinks 2>/dev/null || echo unknown)
# "НЕ ГОТОВО ! Повторити ?" in the window, answered "Нi": the program goes on.
refuse_not_ready() {
  in_pane "$1" expect_screen '║ *НЕ ГОТОВО ! Повторити \? *║'
  in_pane "$1" send Right Enter
  in_pane "$1" expect_gone 'НЕ ГОТОВО'
  in_pane "$1" expect_screen '  1├ '
  process_alive "$(window_pid "$1")" || fail "$1: the program ended"
}
echo "  fs.protected_symlinks is $protected"

# --- another user's recovery in a directory everyone may write
mkdir "$WORK/shared"
chmod 1777 "$WORK/shared"
open_window theirs "$WORK/shared" other
in_pane theirs send 6 6 6 Enter 6 6 6
in_pane theirs expect_screen '  1├        666\.00       666\.00'
poll_until test -s "$WORK/shared/.vimo-recovery.DAT" || fail "the other user's program keeps no recovery"
kill -KILL "$(window_pid theirs)"
wait_processes_gone "$(window_pid theirs)"
theirs=$WORK/shared/.vimo-recovery.DAT
[ "$(stat -c '%a %U' "$theirs")" = "600 $OTHER_USER" ] || fail "their recovery is $(stat -c '%a %U' "$theirs")"
cp "$theirs" "$WORK/theirs.kept"
open_window mine "$WORK/shared"
in_pane mine expect_screen '  1├          0\.00'
in_pane mine send 1 Enter 2
in_pane mine expect_screen '  1├          1\.00         2\.00'
in_pane mine screen | grep -qE "$Question" && fail "offered the other user's recovery"
own_recovery() { compgen -G "$WORK/.local/state/vimo/recovery-*.DAT" >/dev/null; }
poll_until own_recovery || fail "no recovery of this user's own"
kill -HUP "$(window_pid mine)"
wait_processes_gone "$(window_pid mine)"
cmp -s "$theirs" "$WORK/theirs.kept" && [ "$(stat -c %U "$theirs")" = "$OTHER_USER" ] ||
  fail "the other user's recovery was changed"
open_window mine-next "$WORK/shared"
in_pane mine-next expect_screen "$Question"
in_pane mine-next expect_screen '  1├          1\.00         2\.00'
in_pane mine-next send Enter
in_pane mine-next expect_gone "$Question"
leave_window mine-next
open_window theirs-next "$WORK/shared" other
in_pane theirs-next expect_screen "$Question"
in_pane theirs-next expect_screen '  1├        666\.00       666\.00'
in_pane theirs-next send Enter
in_pane theirs-next expect_gone "$Question"
leave_window theirs-next
[ ! -e "$theirs" ] || fail "their recovery stays after their exit without saving"
pass "another user's recovery is neither offered nor replaced, and stays theirs"

# --- links another user put at the names the program uses. NAME|MODE|OWNER
# of the directory|whether the kernel's rule stops the link too when it is on.
while IFS='|' read -r name mode owner kernel; do
  dir=$WORK/$name
  mkdir "$dir"
  chown "$owner:$OTHER_USER" "$dir"
  chmod "$mode" "$dir"
  for victim in data report printer; do echo "precious $victim" >"$WORK/victim.$victim"; done
  as_other ln -s "$WORK/victim.data" "$dir/VIMO.DAT"
  as_other ln -s "$WORK/victim.report" "$dir/VIMO.TXT"
  as_other ln -s "$WORK/victim.printer" "$dir/LPT1"
  case $kernel/$protected in
    yes/1) echo "  $name: the kernel's rule stops these links too" ;;
    *) echo "  $name: only the program's rule stops these links" ;;
  esac
  open_window "$name" "$dir"
  in_pane "$name" send 4 Enter 5
  in_pane "$name" expect_screen '  1├          4\.00         5\.00'
  TARGET=$name save_data '' over
  in_pane "$name" expect_screen '  не записано !!!'
  in_pane "$name" expect_gone 'не записано'
  in_pane "$name" send F6
  in_pane "$name" expect_screen 'Введено всього 2 чисел'
  in_pane "$name" send Enter Enter
  in_pane "$name" expect_screen 'Р О З Р А Х У Н О К'
  in_pane "$name" send Space
  in_pane "$name" expect_screen ' Назва дослiду : '
  in_pane "$name" send Enter Enter
  refuse_not_ready "$name"
  TARGET=$name print_data
  refuse_not_ready "$name"
  for victim in data report printer; do
    [ "$(cat "$WORK/victim.$victim")" = "precious $victim" ] || fail "$name: the link to victim.$victim was followed"
  done
  [ -L "$dir/VIMO.DAT" ] && [ -L "$dir/VIMO.TXT" ] && [ -L "$dir/LPT1" ] || fail "$name: a link was replaced"
  # The user's own link there is followed.
  rm -f "$dir/VIMO.DAT"
  ln -s "$WORK/victim.data" "$dir/VIMO.DAT"
  TARGET=$name save_data '' over
  in_pane "$name" expect_gone 'Запис данних'
  poll_until grep -q '5.00' "$WORK/victim.data" || fail "$name: the user's own link was not written through"
  leave_window "$name"
  pass "$name: links another user made are never followed"
done <<'CASES'
everyones|1777|root|yes
theirs-own|1777|vimo-test-other|no
a-groups|1770|root|no
CASES
