#!/usr/bin/env bash
# Terminals at their limits: a type that cannot place the cursor is refused
# before the screen is touched; a vt100, whose terminfo strings carry
# padding, never shows that padding; ESCDELAY lengthens the wait that tells
# a lone Esc from the start of a key's sequence.
source "$(dirname "$0")/lib.sh"

# --- TERM=dumb: one line on stderr, exit code 1, the shell's screen as it was
start_shell xterm-256color 80 25
modes=$(terminal_modes)
send "clear; echo before; TERM=dumb '$VIMO' 2>err.txt; echo \"EXIT=\$?\"" Enter
expect_screen '^EXIT=1 *$'
[ "$(wc -l <"$WORK/err.txt")" = 1 ] || fail "dumb: stderr holds $(wc -l <"$WORK/err.txt") lines"
grep -q 'vimo: the terminal type "dumb" cannot place the cursor' "$WORK/err.txt" || fail "dumb: $(cat "$WORK/err.txt")"
screen | grep -q '^before' || fail "dumb: the screen was cleared"
[ "$(terminal_modes)" = "$modes" ] || fail "dumb: terminal modes changed: $(terminal_modes), before: $modes"
pass "a terminal that cannot place the cursor is refused"
stop_server

# --- TERM=vt100: no "$<...>" on the screen, in the program or after it
start_shell vt100 80 25
send "export ESCDELAY=1000" Enter
enter_vimo
send F9
expect_screen 'ГОЛОВНЕ  МЕНЮ'
send Escape
expect_gone 'ГОЛОВНЕ  МЕНЮ'
screen | grep -qF '$<' && fail "vt100: padding shown on the screen"
exit_without_saving
screen | grep -qF '$<' && fail "vt100: padding shown after the end"
pass "vt100 padding is honoured, not shown"

# --- ESCDELAY=1000 (exported above): Esc, then "[D" a moment later, is the Left key
enter_vimo
send 2 Enter
expect_screen '  1├          2\.00'
send Escape
sleep 0.2
type_text '[D'
# Left from position 2: a 5 typed now replaces position 1.
send 5
expect_screen '  1├          5\.00'
screen | grep -q 'ВИХIД З ПРОГРАМИ' && fail "ESCDELAY: the Esc was taken alone"
exit_without_saving
pass "ESCDELAY lengthens the Esc wait"
