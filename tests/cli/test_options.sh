#!/usr/bin/env bash
# The command line, GNU style: each option's exit code, what it writes on
# stdout and stderr, and that none of them takes the terminal (they run here
# without one: a new session, stdin not a terminal).
source "$(dirname "$0")/lib.sh"

# run ARGS...: the exit code in CODE, stdout in out.txt, stderr in err.txt.
run() {
  setsid "$VIMO" "$@" </dev/null >out.txt 2>err.txt
  CODE=$?
}
lines() { grep -c '' "$1"; }

run --help
[ $CODE = 0 ] && grep -q '^Usage: vimo' out.txt && grep -q 'vimo(1)' out.txt && [ ! -s err.txt ] ||
  fail "--help: $CODE $(cat out.txt err.txt)"
run --version
[ $CODE = 0 ] && [ "$(cat out.txt)" = "vimo 1.0" ] && [ ! -s err.txt ] || fail "--version: $CODE $(cat out.txt err.txt)"

# Usage errors: one line on stderr with the hint, nothing on stdout, exit 2.
while IFS='|' read -r args expected; do
  # shellcheck disable=SC2086  # the arguments as written in the table
  run $args
  [ $CODE = 2 ] || fail "$args: exit code $CODE"
  [ ! -s out.txt ] || fail "$args: wrote on stdout"
  [ "$(lines err.txt)" = 1 ] || fail "$args: $(lines err.txt) lines on stderr"
  grep -q "$expected" err.txt && grep -q '(see vimo --help)' err.txt || fail "$args: $(cat err.txt)"
done <<'TABLE'
--bogus|unrecognized option '--bogus'
--printer|option '--printer' needs an argument
--printer=paper|is none of pdf, pdf:DIR, lp, lp:QUEUE or raw:PATH
LONGNAME9.DAT|is not a data-file name
EXP1.TXT|is not a data-file name
A.DAT B.DAT|more than one file
nodir/A.DAT|cannot work in nodir/
--print-file=X A.DAT|a FILE and --print-file together
TABLE
VIMO_PRINTER=nowhere run
[ $CODE = 2 ] && grep -q "VIMO_PRINTER 'nowhere'" err.txt || fail "VIMO_PRINTER: $CODE $(cat err.txt)"
pass options
