#!/usr/bin/env bash
# Saving where the file cannot be written: a data file that is a link to
# /dev/full, a full disk (a 64 KB tmpfs filled up) and a read-only one (a
# tmpfs remounted read-only; root ignores permission bits). Each shows
# "не записано !!!", keeps the old file as it was and leaves the program
# running. The two mounts are skipped where mounting is impossible.
source "$(dirname "$0")/lib.sh"

cd "$WORK" || exit 1
ln -s /dev/full F.DAT
DATA_HEADER=('Old experiment' kg Weight)
datafile old.dat 7.00 8.00
can_mount=yes
for dir in f r; do
  mkdir $dir
  if ! mount -t tmpfs -o size=64k tmpfs $dir 2>/dev/null; then
    can_mount=no
    break
  fi
  on_cleanup "umount '$WORK/$dir'"
  cp old.dat $dir/D.DAT
done
if [ $can_mount = yes ]; then
  # The rest of the 64 KB filled, so that nothing more can be written.
  dd if=/dev/zero of=f/filler bs=4k 2>/dev/null
  head -c 1 /dev/zero >>f/filler 2>/dev/null && fail "the small disk is not full"
  mount -o remount,ro r || fail "cannot remount read-only"
fi
cd - >/dev/null || exit 1

# F2 through the whole dialog with the 8-character name part ("over": "Так"
# to replacing the old file there), then the failure message; the save
# window and the message close again.
save_failing() {
  local name=$1 shown
  shown="$(printf '%-8s' "$name").DAT"
  save_data "$name" "${2:-}"
  expect_screen '  не записано !!!'
  grep -qF "│$shown         │" <<<"$SHOWN" || fail "$name: the message does not name $shown"
  grep -qF "│       Файл          │" <<<"$SHOWN" || fail "$name: the message lacks its first line"
  expect_gone 'не записано|Запис данних'
  expect_screen "  Файл :$shown"
  expect_screen '  1├          2\.00         4\.00         0\.00'
  expect_running
}

start_vimo
send 2 Enter 4
expect_screen '  1├          2\.00         4\.00'

save_failing F
[ -L "$WORK/F.DAT" ] || fail "F.DAT is no longer the link to /dev/full"

if [ $can_mount = no ]; then
  skip "the link to /dev/full passed; mounting a tmpfs is impossible here, the full and read-only disks are not tried"
fi

save_failing f/D over
cmp -s "$WORK/old.dat" "$WORK/f/D.DAT" || fail "full disk: the old file has changed"
left=$(find "$WORK/f" -mindepth 1 ! -name D.DAT ! -name filler)
[ -z "$left" ] || fail "full disk: files left behind: $left"

save_failing r/D over
cmp -s "$WORK/old.dat" "$WORK/r/D.DAT" || fail "read-only disk: the old file has changed"

# Still working: a save to a good place, and the calculation.
save_data OK
expect_gone 'Запис данних'
wait_for_file "$WORK/OK.DAT" || fail "no OK.DAT after the failed saves"
tail -c 28 "$WORK/OK.DAT" | cmp -s - <(value_lines 2.00 4.00) || fail "OK.DAT: wrong values"
send F4
expect_screen 'Введено всього 2 чисел'
send Enter Enter
expect_screen '│   M   │    3\.00     │'
send Space
expect_gone 'Р О З Р А Х У Н О К'
expect_running
pass save faults
