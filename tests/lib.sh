# shellcheck shell=bash
# What the shell tests of every folder share: the vimo binary (the script's
# first argument), a work directory of their own, how a test fails and
# passes, and data files made to order. Sourced by each folder's lib.sh.
set -u
VIMO=$(readlink -f "${1:?path to the vimo binary}")
WORK=$(mktemp -d)
remove_work() { rm -rf "$WORK"; }
trap remove_work EXIT
# The sanitizers' leak report would change the exit codes the tests check
# (of a program killed by a signal, among others).
export ASAN_OPTIONS=detect_leaks=0
# The command line's messages in English whatever the caller's language
# (the tests of the other languages ask for theirs), its catalogues the
# build tree's. LC_ALL would win over LC_MESSAGES: it becomes LANG.
if [ -n "${LC_ALL:-}" ]; then export LANG=$LC_ALL; unset LC_ALL; fi
unset LANGUAGE
export LC_MESSAGES=C
export VIMO_LOCALEDIR="${VIMO%/*}/locale"

# Ends the test as failed, saying why; FAIL_CONTEXT, when a folder's library
# sets it, is a command that shows more (the screen, say).
FAIL_CONTEXT=
fail() {
  echo "FAIL: $*"
  [ -z "$FAIL_CONTEXT" ] || "$FAIL_CONTEXT"
  exit 1
}

pass() { echo "PASS: $*"; }

# Text in code page 866 from UTF-8, as the program writes it into its files.
cp866() { printf '%s' "$1" | iconv -f UTF-8 -t CP866; }

# --- Data files

# The header of the data files datafile makes: the experiment, the unit and
# the indicator, one line each.
DATA_HEADER=('Dose test' mg Weight)

# saved_header EXPERIMENT UNIT INDICATOR: DATA_HEADER as the save dialog
# writes the texts: in code page 866, padded to 60, 9 and 20 characters.
saved_header() {
  DATA_HEADER=("$(printf '%-60s' "$(cp866 "$1")")" "$(printf '%-9s' "$(cp866 "$2")")"
    "$(printf '%-20s' "$(cp866 "$3")")")
}

# crlf LINE...: the lines, each ending in CR LF as in the program's files
# (for files made wrong on purpose, with data_header).
crlf() { printf '%s\r\n' "$@"; }
data_header() { crlf "${DATA_HEADER[@]}"; }

# value_lines VALUE...: the values as a data file holds them, each in 12 characters.
value_lines() { [ $# = 0 ] || printf '%12s\r\n' "$@"; }

# datafile NAME VALUE...: a data file of the values as the program writes
# it: DATA_HEADER, the count, the values.
datafile() {
  local name=$1
  shift
  { data_header; crlf $#; value_lines "$@"; } >"$name"
}

# --- A second user

# The cases that need another user's files (root only): OTHER_USER is made
# when missing, and another test making it at the same moment is no failure
# (its useradd fails, the user is there). False when not root.
OTHER_USER=vimo-test-other
other_user() {
  [ "$(id -u)" = 0 ] || return 1
  id "$OTHER_USER" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$OTHER_USER" 2>/dev/null
  id "$OTHER_USER" >/dev/null 2>&1 && other_user_program
}
# The command as OTHER_USER, without root's groups.
as_other() { setpriv --reuid="$OTHER_USER" --regid="$(id -g "$OTHER_USER")" --clear-groups "$@"; }
# A build under a home of 0700 (root's own, /root) is out of the other
# user's reach: the loader, running as that user, could open neither the
# program's libraries beside it nor what it loads later. Then VIMO becomes
# a copy of the program (and its renderer, found beside it) in WORK, which
# is opened for the other user to pass through.
other_user_program() {
  as_other test -x "$VIMO" && return 0
  local dir=$WORK/program module
  module=$(dirname "$VIMO")/renderer.so
  chmod 0711 "$WORK"
  mkdir -p "$dir" && cp "$VIMO" "$dir/vimo" || return 1
  if [ -e "$module" ]; then cp "$module" "$dir/" || return 1; fi
  chmod 0755 "$dir"
  VIMO=$dir/vimo
}
