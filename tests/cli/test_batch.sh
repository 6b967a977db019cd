#!/usr/bin/env bash
# --stats and --export on data files: the values as the results screen shows
# them (the same digits, the exponent form, "-" for undefined Cv and Cm,
# asterisks beyond what a Real6 holds), the formats, a file that cannot be
# read, and a directory of 1000 files.
source "$(dirname "$0")/lib.sh"

datafile A.DAT 2 4 4 4 5 5 7 9
datafile NEG.DAT -1 -3
datafile BIG.DAT 100000000000 200000000000
datafile HUGE.DAT 1e30 -1e30

setsid "$VIMO" --stats --format=tsv A.DAT NEG.DAT BIG.DAT HUGE.DAT MISSING.DAT </dev/null >out.tsv 2>err.txt
code=$?
[ $code = 1 ] || fail "exit code $code with a missing file"
[ "$(cat err.txt)" = "vimo: MISSING.DAT: No such file or directory" ] || fail "stderr: $(cat err.txt)"
expected=$(printf '%s\n' \
  $'file\tN\tMin\tMax\tM\tC\tб\tm\tCv\tCm' \
  $'A.DAT\t8\t2.00\t9.00\t5.00\t32.0\t2.00\t0.71\t40.00\t14.14' \
  $'NEG.DAT\t2\t-3.00\t-1.00\t-2.00\t2.0\t1.00\t0.71\t-\t-' \
  $'BIG.DAT\t2\t100000000000.00\t200000000000.00\t1.5E+11\t5.0E+21\t5.0E+10\t3.5E+10\t33.33\t23.57')
[ "$(head -4 out.tsv)" = "$expected" ] || fail "--stats: $(diff <(echo "$expected") <(head -4 out.tsv))"
grep -q $'^HUGE.DAT\t2\t.*\t\\*\\*\\*\\*\\*\\*\\*\\*\t' out.tsv || fail "no asterisks beyond a Real6: $(grep HUGE out.tsv)"

setsid "$VIMO" --stats --range=2-4 --format=csv A.DAT </dev/null >out.csv || fail "--range"
[ "$(sed -n 2p out.csv | tr -d '\r')" = '"A.DAT","3","4.00","4.00","4.00","0.0","0.00","0.00","0.00","0.00"' ] ||
  fail "--range 2-4: $(cat out.csv)"
setsid "$VIMO" --stats --range=5-9 A.DAT </dev/null >/dev/null 2>err.txt
[ $? = 1 ] && grep -q 'outside its 8 values' err.txt || fail "a range outside the file: $(cat err.txt)"
setsid "$VIMO" --stats A.DAT </dev/null | grep -qE '^A\.DAT +8 +2\.00 +9\.00 +5\.00' || fail "the table for people"

setsid "$VIMO" --export A.DAT NEG.DAT </dev/null >export.csv || fail "--export"
[ "$(head -3 export.csv | tr -d '\r')" = $'"file","experiment","indicator","unit","position","value"\n"A.DAT","Dose test","Weight","mg","1","2.00"\n"A.DAT","Dose test","Weight","mg","2","4.00"' ] ||
  fail "--export: $(head -3 export.csv)"
[ "$(grep -c '' export.csv)" = 11 ] || fail "--export: $(grep -c '' export.csv) lines"

# An archive of 1000 files, one row or eight values each.
mkdir many
for ((i = 1; i <= 1000; i++)); do cp A.DAT "many/F$i.DAT"; done
setsid "$VIMO" --stats --format=csv many/*.DAT </dev/null >many.csv 2>many.err || fail "--stats over 1000 files"
# stderr is no terminal here: no progress line, whatever the run took.
[ ! -s many.err ] || fail "--stats wrote on stderr: $(head -c 200 many.err)"
[ "$(grep -c '"8","2.00"' many.csv)" = 1000 ] || fail "--stats over 1000 files: $(grep -c '' many.csv) lines"
setsid "$VIMO" --export many/*.DAT </dev/null >many-export.csv || fail "--export over 1000 files"
[ "$(grep -c '' many-export.csv)" = 8001 ] || fail "--export over 1000 files: $(grep -c '' many-export.csv) lines"
# --compare: N, M and m as --stats (the results screen) shows them, Td by
# Student's rule |M1 - M2| / sqrt(m1^2 + m2^2), df, p and the levels.
datafile B.DAT 6 7 8 8 9 9 10 11
setsid "$VIMO" --compare --format=tsv A.DAT B.DAT </dev/null >cmp.tsv || fail "--compare"
[ "$(sed -n 1p cmp.tsv)" = $'file1\tN1\tM1\tm1\tfile2\tN2\tM2\tm2\tTd\tdf\tp\tp<0.05\tp<0.01\tp<0.001' ] ||
  fail "--compare head: $(sed -n 1p cmp.tsv)"
[ "$(sed -n 2p cmp.tsv)" = $'A.DAT\t8\t5.00\t0.71\tB.DAT\t8\t8.50\t0.53\t3.96\t14\t0.001424\tyes\tyes\tno' ] ||
  fail "--compare: $(sed -n 2p cmp.tsv)"
setsid "$VIMO" --stats --format=tsv A.DAT B.DAT </dev/null | cut -f1,2,5,8 | tail -2 >stats4.tsv
[ "$(cat stats4.tsv)" = $'A.DAT\t8\t5.00\t0.71\nB.DAT\t8\t8.50\t0.53' ] || fail "--stats disagrees: $(cat stats4.tsv)"
# The groups whose M and m Student's dialog is fed in its own test: the same Td.
datafile G1.DAT 3 5 3 5
datafile G2.DAT 6 8 6 8
setsid "$VIMO" --compare --format=tsv G1.DAT G2.DAT </dev/null | sed -n 2p | cut -f3,4,7,8,9 >td.tsv
[ "$(cat td.tsv)" = $'4.00\t0.50\t7.00\t0.50\t4.24' ] || fail "--compare against Student's dialog: $(cat td.tsv)"
datafile ONE.DAT 5
for args in "A.DAT ONE.DAT|ONE.DAT: fewer than 2 values" "A.DAT MISSING.DAT|MISSING.DAT: No such file" \
    "--range=1-9 A.DAT B.DAT|A.DAT: the range 1-9 is outside"; do
  # shellcheck disable=SC2086
  setsid "$VIMO" --compare ${args%%|*} </dev/null >/dev/null 2>err.txt
  [ $? = 1 ] && grep -q "${args#*|}" err.txt || fail "--compare ${args%%|*}: $(cat err.txt)"
done
setsid "$VIMO" --compare A.DAT </dev/null 2>err.txt
[ $? = 2 ] || fail "--compare with one file is a usage error"
pass batch
