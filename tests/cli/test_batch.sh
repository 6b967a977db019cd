#!/usr/bin/env bash
# --stats and --export on data files: the values as the results screen shows
# them (the same digits, the exponent form, "-" for undefined Cv and Cm,
# asterisks beyond what a Real6 holds), the formats, a file that cannot be
# read, and a directory of 1000 files.
GOLDEN=$(cd "$(dirname "$0")/../fixtures/export" && pwd)
source "$(dirname "$0")/lib.sh"

datafile A.DAT 2 4 4 4 5 5 7 9
datafile NEG.DAT -1 -3
datafile BIG.DAT 100000000000 200000000000
datafile HUGE.DAT 1e30 -1e30

setsid "$VIMO" --stats --format=tsv A.DAT NEG.DAT BIG.DAT HUGE.DAT MISSING.DAT </dev/null >out.tsv 2>err.txt
code=$?
[ $code = 1 ] || fail "exit code $code with a missing file"
[ "$(cat err.txt)" = "vimo: HUGE.DAT: C beyond 1.7014118346e+38, what the program's numbers hold
vimo: MISSING.DAT: No such file or directory" ] || fail "stderr: $(cat err.txt)"
# For machines, the numbers as computed from the file's own decimals
# (worked by hand: б of A is 2, m 2/sqrt(8), Cm 100/sqrt(50); HUGE's m is
# 1e30/sqrt(2), 7.0710678118655e+29, though a Real6 holds 1e30 as
# 9.999999999995e+29), an empty cell where the screen shows "-" or asterisks.
expected=$(printf '%s\n' \
  $'file\tN\tMin\tMax\tM\tC\tб\tm\tCv\tCm' \
  $'A.DAT\t8\t2\t9\t5\t32\t2\t0.707106781187\t40\t14.1421356237' \
  $'NEG.DAT\t2\t-3\t-1\t-2\t2\t1\t0.707106781187\t\t' \
  $'BIG.DAT\t2\t100000000000\t200000000000\t150000000000\t5e+21\t50000000000\t35355339059.3\t33.3333333333\t23.5702260396' \
  $'HUGE.DAT\t2\t-1e+30\t1e+30\t0\t\t1e+30\t7.07106781187e+29\t\t')
[ "$(cut -f1-10 out.tsv)" = "$expected" ] || fail "--stats: $(diff <(echo "$expected") <(cut -f1-10 out.tsv))"
# Then R's figures (against R in test_r_reference.sh): every one for
# machines, whatever --with says.
[ "$(head -1 out.tsv | cut -f11-)" = $'s\tSE\t95% CI low\t95% CI high\tmedian\tQ1\tQ3\tW (Shapiro-Wilk)\tp (Shapiro-Wilk)' ] ||
  fail "--stats: R's figures' heads: $(head -1 out.tsv)"
# For people, the screen's digits, "-" and asterisks.
setsid "$VIMO" --stats A.DAT NEG.DAT BIG.DAT HUGE.DAT </dev/null >out.txt 2>/dev/null
grep -qE '^NEG\.DAT +2 +-3\.00 +-1\.00 +-2\.00 +2\.0 +1\.00 +0\.71 +- +-$' out.txt || fail "the table's -: $(cat out.txt)"
grep -qE '^HUGE\.DAT .* 0\.00 +\*{8} +1\.0E\+30 ' out.txt || fail "the table's asterisks: $(grep HUGE out.txt)"

# From the file's own decimals: a stored 9999999.90 is 9999999.9 (its Real6
# is 9999999.89999...).
datafile NINES.DAT 9999999.90 0.10
[ "$(setsid "$VIMO" --stats --format=csv NINES.DAT </dev/null | sed -n 2p | cut -d, -f3,4)" = '"0.1","9999999.9"' ] ||
  fail "--stats from the file's decimals: $(setsid "$VIMO" --stats --format=csv NINES.DAT </dev/null)"

setsid "$VIMO" --stats --range=2-4 --format=csv A.DAT </dev/null >out.csv || fail "--range"
# Values all equal: no interval of the mean and no Shapiro-Wilk, as in R.
[ "$(sed -n 2p out.csv | tr -d '\r')" = '"A.DAT","3","4","4","4","0","0","0","0","0","0","0","","","4","4","4","",""' ] ||
  fail "--range 2-4: $(cat out.csv)"
setsid "$VIMO" --stats --range=5-9 A.DAT </dev/null >/dev/null 2>err.txt
[ $? = 1 ] && grep -q 'outside its 8 values' err.txt || fail "a range outside the file: $(cat err.txt)"
setsid "$VIMO" --stats A.DAT </dev/null >out.txt
grep -qE '^A\.DAT +8 +2\.00 +9\.00 +5\.00 +32\.0 +2\.00 +0\.71 +40\.00 +14\.14$' out.txt || fail "the table for people: $(cat out.txt)"
# For people the nine alone, unless --with names more: the screen's digits,
# W with four decimals, p with four significant digits.
setsid "$VIMO" --stats --with=median,shapiro,se --format=markdown A.DAT </dev/null >out.md
[ "$(head -1 out.md)" = '| file | N | Min | Max | M | C | б | m | Cv | Cm | SE | median | W (Shapiro-Wilk) | p (Shapiro-Wilk) |' ] &&
  [ "$(sed -n 3p out.md)" = '| A.DAT | 8 | 2.00 | 9.00 | 5.00 | 32.0 | 2.00 | 0.71 | 40.00 | 14.14 | 0.76 | 4.50 | 0.9166 | 0.4031 |' ] ||
  fail "--with: $(cat out.md)"
setsid "$VIMO" --stats --with=all --level=0.9 A.DAT </dev/null | head -1 | grep -q ' 90% CI low  90% CI high ' ||
  fail "--with=all --level=0.9: $(setsid "$VIMO" --stats --with=all --level=0.9 A.DAT </dev/null)"

setsid "$VIMO" --export A.DAT NEG.DAT </dev/null >export.csv || fail "--export"
[ "$(head -3 export.csv | tr -d '\r')" = $'"file","experiment","indicator","unit","position","value"\n"A.DAT","Dose test","Weight","mg","1","2.00"\n"A.DAT","Dose test","Weight","mg","2","4.00"' ] ||
  fail "--export: $(head -3 export.csv)"
[ "$(grep -c '' export.csv)" = 11 ] || fail "--export: $(grep -c '' export.csv) lines"
# Byte for byte, as CSV and as csv2: texts with a quote and a comma, values
# at x.x5 and at 9999999.99, and an old file's values of more decimals than
# two (rounded as the screen rounds them), one with an exponent.
cp "$GOLDEN"/QUOTE.DAT "$GOLDEN"/OLD.DAT .
for format in csv csv2; do
  setsid "$VIMO" --export --format=$format QUOTE.DAT OLD.DAT </dev/null >golden.$format || fail "--export --format=$format"
  cmp golden.$format "$GOLDEN/export.$format" || fail "--export --format=$format: $(diff <(cat -A golden.$format) <(cat -A "$GOLDEN/export.$format"))"
done

# An archive of 1000 files, one row or eight values each: A's values but
# the last, which is the file's number, so that each row shows it came from
# its own file (the files are read ahead by several threads).
mkdir many
names=()
for ((i = 1; i <= 1000; i++)); do
  datafile "many/F$i.DAT" 2 4 4 4 5 5 7 "$((i + 9))"
  names+=("many/F$i.DAT")
done
setsid "$VIMO" --stats --format=csv "${names[@]}" </dev/null >many.csv 2>many.err || fail "--stats over 1000 files"
# stderr is no terminal here: no progress line, whatever the run took.
[ ! -s many.err ] || fail "--stats wrote on stderr: $(head -c 200 many.err)"
# Each file's name, N, Min and Max in the order given.
expected=$(for ((i = 1; i <= 1000; i++)); do echo "many/F$i.DAT,8,2,$((i + 9))"; done)
[ "$(tail -n +2 many.csv | cut -d, -f1-4 | tr -d '"')" = "$expected" ] ||
  fail "--stats over 1000 files: $(diff <(echo "$expected") <(tail -n +2 many.csv | cut -d, -f1-4 | tr -d '"') | head -5)"
setsid "$VIMO" --export "${names[@]}" </dev/null >many-export.csv || fail "--export over 1000 files"
expected=$(for ((i = 1; i <= 1000; i++)); do echo "many/F$i.DAT,8,$((i + 9)).00"; done)
[ "$(grep -c '' many-export.csv)" = 8001 ] && [ "$(awk -F, '$5 == "\"8\""' many-export.csv | cut -d, -f1,5,6 | tr -d '"\r')" = "$expected" ] ||
  fail "--export over 1000 files: $(grep -c '' many-export.csv) lines, $(awk -F, '$5 == "\"8\""' many-export.csv | head -3)"
# --compare: N, M and m as --stats (the results screen) shows them, Td by
# Student's rule |M1 - M2| / sqrt(m1^2 + m2^2) (figures against SciPy in
# test_reference.sh).
datafile B.DAT 6 7 8 8 9 9 10 11
setsid "$VIMO" --compare A.DAT B.DAT </dev/null >cmp.txt || fail "--compare"
grep -qE '^A\.DAT +Dose test +8 +5\.00 ± 0\.71 +40\.00 +0\.9166 +0\.4031$' cmp.txt && grep -qE '^B\.DAT +Dose test +8 +8\.50 ± 0\.53 ' cmp.txt ||
  fail "--compare: $(cat cmp.txt)"
setsid "$VIMO" --stats --format=tsv A.DAT B.DAT </dev/null | cut -f1,2,5,8 | tail -2 >stats4.tsv
[ "$(cat stats4.tsv)" = $'A.DAT\t8\t5\t0.707106781187\nB.DAT\t8\t8.5\t0.53033008589' ] || fail "--stats disagrees: $(cat stats4.tsv)"
# The groups whose M and m Student's dialog is fed in its own test: the same
# Td, 3 / sqrt(0.5) = 4.24264068712 to 12 digits.
datafile G1.DAT 3 5 3 5
datafile G2.DAT 6 8 6 8
setsid "$VIMO" --compare --test=td --format=tsv G1.DAT G2.DAT </dev/null >td.tsv
[ "$(awk -F'\t' 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "Td") c = i } NR == 3 { print $c }' td.tsv)" = 4.24264068712 ] ||
  fail "--compare against Student's dialog: $(cat td.tsv)"
setsid "$VIMO" --compare --test=td G1.DAT G2.DAT </dev/null | grep -q '4\.24' || fail "--compare's table: Td as the dialog shows it"
# A group that may not be normal: its Shapiro-Wilk p marked, and one line
# under the table naming it (with the rank test suggested unless it is run).
datafile SKEW.DAT 1 1 1 1 1 2 2 9 10 30
setsid "$VIMO" --compare A.DAT B.DAT SKEW.DAT </dev/null >skew.txt 2>err.txt || fail "--compare SKEW: $(cat err.txt)"
grep -qE '^SKEW\.DAT .* 0\.6088 +7\.042e-05 † ' skew.txt && ! grep -q '†' <(head -3 skew.txt) &&
  [ "$(tail -1 skew.txt)" = '† SKEW.DAT: Shapiro-Wilk p below 0.05, perhaps not normal; --test=mann-whitney does not assume normality' ] &&
  [ ! -s err.txt ] || fail "the note of normality: $(cat skew.txt err.txt)"
setsid "$VIMO" --compare --test=mann-whitney --format=markdown A.DAT SKEW.DAT </dev/null >skew.md
[ "$(tail -2 skew.md)" = $'\n† SKEW.DAT: Shapiro-Wilk p below 0.05, perhaps not normal' ] || fail "the note in markdown: $(cat skew.md)"
pass batch
