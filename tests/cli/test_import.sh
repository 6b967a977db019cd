#!/usr/bin/env bash
# --import: a data file of the program's exact format from one CSV column.
# A data file exported and imported back from its value column, with its
# header texts given, is the same file byte for byte; the refusals name the
# line and leave no file (an existing one as it was).
source "$(dirname "$0")/lib.sh"

# A file as the save dialog writes it.
saved_header 'Дослiд 7' мг 'Маса тiла'
datafile ORIG.DAT 12.50 0.75 9999999.99 3.00
"$VIMO" --export ORIG.DAT >exported.csv || fail "export"
"$VIMO" --import=exported.csv --output=BACK.DAT --column=value --experiment='Дослiд 7' --indicator='Маса тiла' \
  --unit='мг' 2>err.txt || fail "import: $(cat err.txt)"
cmp ORIG.DAT BACK.DAT || fail "not the same file: $(od -c BACK.DAT | head -5)"

# Semicolons and decimal commas, no header row.
printf '1,5;a\r\n2,25;b\r\n' >semi.csv
"$VIMO" --import=semi.csv --output=S.DAT || fail "semicolons"
[ "$(tail -c 28 S.DAT)" = "$(value_lines 1.50 2.25)" ] || fail "semicolons: $(od -c S.DAT | tail -3)"

# Refusals: the line and the reason, exit 1, no file; an existing file kept
# even with --force.
echo old >KEEP.DAT
while IFS='|' read -r name content args expected; do
  printf '%b' "$content" >in.csv
  # shellcheck disable=SC2086  # the arguments as written in the table
  "$VIMO" --import=in.csv --output=KEEP.DAT --force $args 2>err.txt
  code=$?
  [ $code = 1 ] || fail "$name: exit code $code"
  grep -q -- "$expected" err.txt || fail "$name: $(cat err.txt)"
  [ "$(cat KEEP.DAT)" = old ] || fail "$name: the existing file changed"
done <<'TABLE'
not a number|v\n1\nabc\n||in.csv:3: 'abc' is not a value the grid takes
negative|1\n-2\n||in.csv:2: '-2' is not a value
above the limit|10000000\n||in.csv:1: '10000000'
no such column|a,b\n1,2\n|--column=c|no column 'c'
TABLE
seq 1 501 >many.csv
"$VIMO" --import=many.csv --output=M.DAT 2>err.txt
[ $? = 1 ] && grep -q 'many.csv:501: more than 500 values' err.txt && [ ! -e M.DAT ] || fail "501 values: $(cat err.txt)"
pass import
