# shellcheck shell=bash
# Helpers for tests that run the built program in a real terminal under tmux,
# beyond ../lib.sh. The test script's arguments: the vimo binary and the
# tests' helper (helper.cpp).
# Usage: source lib.sh; start_shell [TERM] [cols] [rows]; run_vimo; send ...; wait_for TEXT; ...
# or, for a test that begins on the data-entry grid: start_vimo [TERM].

# shellcheck source=../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
HELPER=$(readlink -f "${2:?path to term_helper}")
SOCKET="vimo-test-$$"
SESSION=t
# The pane the helpers below read and type into: the session's, unless a
# test names another with in_pane.
TARGET=$SESSION
export LC_ALL=C.UTF-8
# Every program a test starts, in any window, keeps its state (the recovery
# files of a second program) under WORK, never in the user's home.
export HOME=$WORK
unset XDG_STATE_HOME XDG_RUNTIME_DIR

tm() { tmux -L "$SOCKET" "$@"; }

# Steps a test adds (unmounting, ...); run last first, once the program is gone.
CLEANUP_STEPS=()
on_cleanup() { CLEANUP_STEPS+=("$1"); }

# Every wait below polls until what it waits for holds. Its limit only guards
# against a hang (a test that would otherwise never end); it never decides
# whether the program was fast enough.
HANG_GUARD_SECONDS=${VIMO_HANG_GUARD_SECONDS:-30}

# Runs the command every 50 ms until it succeeds (status 0) or the hang guard
# runs out (status 1).
poll_until() {
  local i
  for ((i = 0; i < HANG_GUARD_SECONDS * 20; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# Running and not a zombie.
process_alive() {
  local state
  # No pid (a program whose pid was never written): nothing is alive.
  [ -n "$1" ] || return 1
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

process_gone() { ! process_alive "$1"; }

# Waits for the processes to end, then kills the ones left.
wait_processes_gone() {
  local pid
  for pid in "$@"; do
    poll_until process_gone "$pid" || kill -KILL "$pid" 2>/dev/null
  done
  return 0
}

cleanup() {
  local pids i
  pids=$(tm list-panes -a -F '#{pane_pid}' 2>/dev/null)
  [ -s "$WORK/vimo.pid" ] && pids+=" $(cat "$WORK/vimo.pid")"
  tm kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"  # the server leaves it behind
  # Nothing may still write into WORK or hold a mount below it.
  # shellcheck disable=SC2086
  wait_processes_gone $pids
  for ((i = ${#CLEANUP_STEPS[@]} - 1; i >= 0; i--)); do eval "${CLEANUP_STEPS[i]}" || true; done
  remove_work
}
trap cleanup EXIT

# A failure shows the screen it saw.
show_screen() {
  echo "--- screen ---"
  tm capture-pane -p -t "$TARGET" 2>/dev/null || true
}
FAIL_CONTEXT=show_screen

# The test cannot run here: CTest reports it as skipped (SKIP_RETURN_CODE).
skip() {
  echo "SKIP: $*"
  exit 77
}

# Ends the tmux server, for a test that starts another shell after it; waits
# until the server has gone, since a session started while it is still
# ending reaches the dying server ("server exited unexpectedly").
stop_server() {
  local pid
  pid=$(tm display-message -p '#{pid}' 2>/dev/null)
  tm kill-server 2>/dev/null || true
  [ -n "$pid" ] && { poll_until process_gone "$pid" || fail "the tmux server did not end"; }
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCKET"
}

# A plain shell in a detached tmux session of the given size and TERM.
start_shell() {
  local term=${1:-xterm-256color} cols=${2:-80} rows=${3:-25}
  tm -f /dev/null new-session -d -s "$SESSION" -x "$cols" -y "$rows" \
    "cd '$WORK' && env -i PATH='$PATH' HOME='$WORK' LC_ALL=C.UTF-8 TERM='$term' ASAN_OPTIONS='$ASAN_OPTIONS' bash --norc --noprofile"
  tm set-option -t "$SESSION" status off >/dev/null
  tm set-option -g escape-time 0 >/dev/null
  tm resize-window -t "$SESSION" -x "$cols" -y "$rows" 2>/dev/null || true
  wait_for '[#$] *$' || fail "no shell prompt"
}

# Starts vimo from the shell, with the arguments given (words without
# blanks); records the terminal settings before and after, the exit code,
# and the program's process id (vimo.pid), in $WORK.
run_vimo() {
  rm -f "$WORK/vimo.pid" "$WORK/after.stty"
  MODES_BEFORE=$(terminal_modes)
  tm send-keys -t "$SESSION" "clear; stty -a > before.stty; (echo \$BASHPID > vimo.pid; exec '$VIMO' $*); echo \"EXIT=\$?\"; stty -a > after.stty" Enter
}

# vimo started from the shell (with the arguments given) and past its title
# screen: the data-entry grid is shown.
enter_vimo() {
  run_vimo "$@"
  expect_screen '█'
  send Space
  expect_screen 'F1-допомога F2-запис F3-зчитування F4-розрахунок F5-друк F6-файл F9-вихiд'
  expect_screen '  1├          0\.00'
  wait_for_file "$WORK/vimo.pid" || fail "no process id recorded"
}

# vimo started afresh where a recovery waits, past its title screen, the
# recovery's question answered "Так": the values it kept are in the grid.
restore_vimo() {
  run_vimo "$@"
  expect_screen '█'
  send Space
  expect_screen 'Вiдновити незбереженi данi \?'
  send Enter
  expect_gone 'Вiдновити'
}

# A shell of 80x25 on the terminal type (xterm-256color by default) and vimo in it, on its grid.
start_vimo() {
  start_shell "${1:-xterm-256color}" 80 25
  enter_vimo
}

vimo_pid() { cat "$WORK/vimo.pid"; }

# Runs a helper on another pane: in_pane hangup expect_screen 'F1-допомога'.
in_pane() {
  local TARGET=$1
  shift
  "$@"
}

# vimo in a window of its own: NAME DIRECTORY [other] (as OTHER_USER, see
# other_user in ../lib.sh, with a home of its own under WORK), past its
# title screen; its process id in $WORK/pids/NAME (the shell writes it, then
# becomes the program). WORK is opened for the other user to pass through.
OTHER_HOME=$WORK/home-other
open_window() {
  local name=$1 dir=$2 home=$WORK prefix=
  mkdir -p "$WORK/pids"
  if [ "${3:-}" = other ]; then
    chmod 0711 "$WORK"
    [ -d "$OTHER_HOME" ] || { mkdir "$OTHER_HOME" && chown "$OTHER_USER:" "$OTHER_HOME"; }
    home=$OTHER_HOME
    prefix="setpriv --reuid=$OTHER_USER --regid=$(id -g "$OTHER_USER") --clear-groups"
  fi
  rm -f "$WORK/pids/$name"
  tm new-window -d -n "$name" "cd '$dir' && exec env HOME='$home' TERM=xterm-256color ASAN_OPTIONS='$ASAN_OPTIONS' bash -c 'echo \$\$ > $WORK/pids/$name; exec $prefix \"$VIMO\"'"
  poll_until file_written "$WORK/pids/$name" || fail "$name: the program did not start"
  in_pane "$name" expect_screen '█'
  in_pane "$name" send Space
}
window_pid() { cat "$WORK/pids/$1"; }

# Leaves the program in the window through the exit dialog, without saving.
leave_window() {
  in_pane "$1" send Escape
  in_pane "$1" expect_screen 'ВИХIД З ПРОГРАМИ'
  in_pane "$1" send Down Enter
  wait_processes_gone "$(window_pid "$1")"
}

send() { tm send-keys -t "$TARGET" "$@"; }
# Text typed as it stands (UTF-8), no key names.
type_text() { tm send-keys -t "$TARGET" -l "$1"; }

screen() { tm capture-pane -p -t "$TARGET"; }
screen_colors() { tm capture-pane -p -e -t "$TARGET"; }
screen_row() { screen | sed -n "${1}p"; }

# Every cell of the screen as tmux shows it, one line each:
# "row col fg=.. bg=.. bold=0|1 reverse=0|1 char", the colours as SGR numbers
# (fg=39 and bg=49 for the terminal's default colours). tmux carries the
# attributes over from one captured line to the next.
screen_cells() { screen_colors | "$HELPER" cells; }

# The look of the cell at screen row and column (from 1):
# "fg=.. bg=.. bold=0|1 reverse=0|1".
cell_style() { screen_cells | awk -v r="$1" -v c="$2" '$1 == r && $2 == c { print $3, $4, $5, $6; exit }'; }

# What the screen looks like: the cells, with the foreground of blanks left
# out (tmux records it differently for blanks drawn and blanks erased).
screen_look() { screen_cells | sed -E 's/^([0-9]+ [0-9]+) fg=[^ ]+ (bg=[^ ]+) bold=. (reverse=.)  $/\1 \2 \3 blank/'; }

# Waits until the screen shows the text (a grep -E pattern). SHOWN holds the
# screen that showed it, for checks on a screen that does not stay (a message
# with a pause).
SHOWN=
screen_shows() {
  SHOWN=$(screen)
  grep -qE -- "$1" <<<"$SHOWN"
}
wait_for() { poll_until screen_shows "$1"; }

# Waits until the screen no longer shows the text.
screen_lacks() { ! screen_shows "$1"; }
wait_gone() { poll_until screen_lacks "$1"; }

expect_screen() { wait_for "$1" || fail "screen never showed: $1"; }
expect_gone() { wait_gone "$1" || fail "screen still shows: $1"; }

# The modes of the terminal that tmux emulates: alternate screen, cursor
# shown, keypad, insert, auto-wrap and origin modes, and the mouse's: any
# reports, and which (buttons 1000, drags 1002, every move 1003, the SGR form
# 1006, the UTF-8 form 1005).
terminal_modes() {
  tm display-message -p -t "$TARGET" 'alternate=#{alternate_on} cursor=#{cursor_flag} keypad=#{keypad_cursor_flag}#{keypad_flag} insert=#{insert_flag} wrap=#{wrap_flag} origin=#{origin_flag} '"$MOUSE_MODES"
}
MOUSE_MODES='mouse=#{mouse_any_flag} buttons=#{mouse_standard_flag} drags=#{mouse_button_flag} moves=#{mouse_all_flag} sgr=#{mouse_sgr_flag} utf8=#{mouse_utf8_flag}'
mouse_modes() { tm display-message -p -t "$TARGET" "$MOUSE_MODES"; }
# What the program asks of the mouse while it runs: buttons and the wheel in
# the SGR form, no drags or moves.
MOUSE_ON='mouse=1 buttons=1 drags=0 moves=0 sgr=1 utf8=0'
MOUSE_OFF='mouse=0 buttons=0 drags=0 moves=0 sgr=0 utf8=0'
mouse_modes_are() { [ "$(mouse_modes)" = "$1" ]; }
expect_mouse_modes() {
  poll_until mouse_modes_are "$1" || fail "mouse modes: $(mouse_modes), not: $1"
}

# --- The mouse, as the terminal around tmux sends it

# A terminal of COLS x ROWS attached to the session as a client, as a user's
# xterm would be, with tmux's own mouse option on: what the test writes into
# $WORK/client.in is typed into it. tmux passes a click on to the program
# (send-keys -M, its default binding) only while the program has asked for
# the mouse's reports, in the form it asked for; otherwise tmux keeps it.
attach_client() {
  local cols=$1 rows=$2
  CLIENT_IN=$WORK/client.in
  rm -f "$CLIENT_IN"
  mkfifo "$CLIENT_IN"
  tm set-option -g mouse on >/dev/null
  # Two clicks in a row stay two clicks: no double click that would put a
  # pane that keeps the mouse into copy mode.
  tm unbind-key -n DoubleClick1Pane
  tm unbind-key -n TripleClick1Pane
  env -u TMUX TERM=xterm-256color "$HELPER" terminal "$cols" "$rows" "$CLIENT_IN" \
    tmux -L "$SOCKET" attach-session -t "$SESSION" </dev/null >/dev/null 2>&1 &
  CLIENT_PID=$!
  on_cleanup "wait_processes_gone $CLIENT_PID"
  client_attached() { [ -n "$(tm list-clients -t "$SESSION" 2>/dev/null)" ]; }
  poll_until client_attached || fail "the terminal did not attach to tmux"
}

# The terminal's bytes for a click of the left button at column COL, row ROW
# of the terminal (from 1), pressed and released, in the SGR form (xterm's
# with mode 1006, which tmux asks of it).
click() { printf '\033[<0;%d;%dM\033[<0;%d;%dm' "$1" "$2" "$1" "$2" >"$CLIENT_IN"; }
# A notch of the wheel, up or down, at COL ROW.
wheel() {
  local code=64
  [ "$1" = down ] && code=65
  printf '\033[<%d;%d;%dM' "$code" "$2" "$3" >"$CLIENT_IN"
}
# A click in the old X10 form (mode 1000 alone: a byte of 32 + button,
# column and row), straight to the program's terminal, past tmux's own mouse.
click_x10() {
  tm send-keys -t "$TARGET" -H 1b 5b 4d 20 "$(printf '%x' $((32 + $1)))" "$(printf '%x' $((32 + $2)))"
}

# The program has ended with the given code, the terminal settings and modes
# are as before, and the shell writes in plain colours again.
expect_exit() {
  local code=$1 row style
  expect_screen "^EXIT=$code *\$"
  wait_for_file "$WORK/after.stty" || fail "shell did not come back"
  diff "$WORK/before.stty" "$WORK/after.stty" >/dev/null || fail "terminal settings changed: $(diff "$WORK/before.stty" "$WORK/after.stty")"
  [ "$(terminal_modes)" = "$MODES_BEFORE" ] || fail "terminal modes changed: $(terminal_modes), before: $MODES_BEFORE"
  row=$(screen | grep -n "^EXIT=$code" | tail -1 | cut -d: -f1)
  style=$(cell_style "$row" 1)
  [ "$style" = "fg=39 bg=49 bold=0 reverse=0" ] || fail "the shell's text is not plain: $style"
}

# ROWS: the terminal made too small for the screen, the notice shown, and
# Ctrl+C leaving by it; the terminal's modes as before (its settings hold
# the smaller size, so they are not compared).
leave_by_the_notice() {
  tm resize-window -t "$TARGET" -x 80 -y "$1"
  expect_screen '^Ctrl\+C - вихiд'
  send C-c
  expect_screen '^EXIT=143 *$'
  [ "$(terminal_modes)" = "$MODES_BEFORE" ] || fail "terminal modes changed: $(terminal_modes), before: $MODES_BEFORE"
}

# After a SIGKILL, which the program cannot answer, the shell gives the
# terminal back itself: its settings, the main screen, the cursor, plain
# colours, no mouse reports and the keys' own modifiers.
give_back_terminal() {
  send 'stty sane; printf "\033[?1049l\033[?25h\033[0m\033[?1006l\033[?1000l\033[>4m"; clear' Enter
}

# The program is still running: its process lives and the shell has not come back.
expect_running() {
  process_alive "$(vimo_pid)" || fail "vimo is no longer running"
  screen | grep -q 'EXIT=[0-9]' && fail "vimo has ended"
  return 0
}

file_written() { [ -s "$1" ]; }
wait_for_file() { poll_until file_written "$1"; }

# Seconds since the epoch, with fractions, and the time since then: printed
# for the reader of the log, never compared with a limit.
now() { date +%s.%N; }
elapsed_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }

# --- Dialogs that several tests go through

# F3 with the name part typed over the 8 characters of the file-name field,
# then waits for the screen to show the pattern, and prints how long that took.
load_file() {
  local name=$1 pattern=$2 started
  send F3
  expect_screen "Iм'я  файлу"
  type_text "$(printf '%-8s' "$name")"
  expect_screen "     $(printf '%-8s' "$name")\\.DAT"
  started=$(now)
  send Enter
  wait_for "$pattern" || fail "$name: the screen never showed: $pattern"
  echo "  $name: answered in $(elapsed_since "$started") s"
}

# The message window of a refused load, just shown, names the file.
expect_load_refused() {
  local name=$1 line
  for line in "│        Файл         │" "│$(printf '%-8s' "$name").DAT         │" "│   не зчитано !!!    │"; do
    grep -qF "$line" <<<"$SHOWN" || fail "$name: the message lacks: $line"
  done
}

# F2 through the whole dialog: the name part typed over the 8 characters of
# the file-name field (none: the name offered), with "over" "Так" to
# replacing the file that has the name, the whole range, the header texts as
# offered.
save_data() {
  send F2
  expect_screen "Iм'я  файлу"
  [ -z "${1:-}" ] || type_text "$(printf '%-8s' "$1")"
  send Enter
  if [ "${2:-}" = over ]; then
    expect_screen 'вже є\. Замiнити \?'
    send Enter
  fi
  expect_screen 'У файл записуем данi починаючи'
  send Enter Enter
  expect_screen 'Назва дослiду'
  send Enter Enter Enter
}

# F5 through its dialog (the whole range of COUNT values, the results screen
# showing MEAN_ROW, the experiment name as offered) up to the question
# "ДРУКУВАТИ РЕЗУЛЬТАТИ ?", answered "Так".
print_results() {
  local count=$1 mean_row=$2
  send F5
  expect_screen "Введено всього $count чисел"
  send Enter Enter
  expect_screen "$mean_row"
  send Space
  expect_screen ' Назва дослiду : '
  send Enter
  expect_screen 'ДРУКУВАТИ РЕЗУЛЬТАТИ \?'
  send Enter
}

# F7 through its dialog (the range and the experiment name as offered) up to
# the question "ДРУКУВАТИ ВВЕДЕНI ДАНI ?", answered "Так".
print_data() {
  send F7
  expect_screen 'Надрукувати   данi'
  send Enter Enter
  expect_screen 'Назва дослiду :'
  send Enter
  expect_screen 'ДРУКУВАТИ ВВЕДЕНI ДАНI \?'
  expect_screen '║ +Так  Нi +║'
  send Enter
}

# Answers "Нi" to "НЕ ГОТОВО ! Повторити ?": the printing window closes and
# the grid is back.
answer_not_ready_no() {
  expect_screen '║ *НЕ ГОТОВО ! Повторити \? *║'
  expect_screen '║ +Так  Нi +║'
  send Right Enter
  expect_gone 'НЕ ГОТОВО'
  expect_gone 'Ввiмкнiть принтер'
  expect_screen '  1├ '
  expect_running
}

# Leaves through the second choice of the exit dialog, without saving.
exit_without_saving() {
  send Escape
  expect_screen 'ВИХIД З ПРОГРАМИ'
  send Down Enter
  expect_exit 0
}
