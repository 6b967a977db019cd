# Helpers for tests that run the built program in a real terminal under tmux.
# Usage: source lib.sh; start_shell [TERM] [cols] [rows]; run_vimo; send ...; wait_for TEXT; ...

set -u
VIMO=${1:?path to the vimo binary}
VIMO=$(readlink -f "$VIMO")
WORK=$(mktemp -d)
SOCKET="vimo-test-$$"
SESSION=t
export LC_ALL=C.UTF-8
# The sanitizers' leak report would change the exit code of a program killed by a signal.
export ASAN_OPTIONS=detect_leaks=0

tm() { tmux -L "$SOCKET" "$@"; }

cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  tm capture-pane -p -t "$SESSION" 2>/dev/null || true
  exit 1
}

# A plain shell in a detached tmux session of the given size and TERM.
start_shell() {
  local term=${1:-xterm-256color} cols=${2:-80} rows=${3:-25}
  tm -f /dev/null new-session -d -s "$SESSION" -x "$cols" -y "$rows" \
    "cd '$WORK' && env -i PATH='$PATH' HOME='$WORK' LC_ALL=C.UTF-8 TERM='$term' ASAN_OPTIONS='$ASAN_OPTIONS' bash --norc --noprofile"
  tm set-option -t "$SESSION" status off >/dev/null
  tm set-option -g escape-time 0 >/dev/null
  tm resize-window -t "$SESSION" -x "$cols" -y "$rows" 2>/dev/null || true
  wait_for '[#$] *$' 5 || fail "no shell prompt"
}

# Starts vimo from the shell; records the terminal settings before and after,
# and the exit code, in $WORK.
run_vimo() {
  tm send-keys -t "$SESSION" "clear; stty -a > before.stty; '$VIMO'; echo \"EXIT=\$?\"; stty -a > after.stty" Enter
}

send() { tm send-keys -t "$SESSION" "$@"; }

screen() { tm capture-pane -p -t "$SESSION"; }
screen_colors() { tm capture-pane -p -e -t "$SESSION"; }

# Waits until the screen shows the text (a grep -E pattern), up to N seconds.
wait_for() {
  local pattern=$1 timeout=${2:-5} i
  for ((i = 0; i < timeout * 20; i++)); do
    screen | grep -qE -- "$pattern" && return 0
    sleep 0.05
  done
  return 1
}

expect_screen() { wait_for "$1" "${2:-5}" || fail "screen never showed: $1"; }

# The program has ended with the given code and the terminal settings are as before.
expect_exit() {
  local code=$1
  expect_screen "EXIT=$code" 5
  wait_for_file "$WORK/after.stty" || fail "shell did not come back"
  diff "$WORK/before.stty" "$WORK/after.stty" >/dev/null || fail "terminal settings changed: $(diff "$WORK/before.stty" "$WORK/after.stty")"
}

wait_for_file() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

pass() { echo "PASS: $*"; }
