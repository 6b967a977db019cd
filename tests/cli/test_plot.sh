#!/usr/bin/env bash
# --plot: the three picture formats (their file type, the texts kept as text
# in the PDF, the SVG well-formed), one and two series, and the degenerate
# series (all values equal, a single value, values over twelve orders of
# magnitude) still drawn.
source "$(dirname "$0")/lib.sh"

datafile A.DAT 2 4 4 4 5 5 7 9 6 5 3 4
datafile B.DAT 6 7 8 8 9 9 10 11 7 8

for kind in png svg pdf; do
  setsid "$VIMO" --plot A.DAT B.DAT --output=out.$kind </dev/null 2>err.txt || fail "$kind: $(cat err.txt)"
done
[ "$(head -c 8 out.png | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "not a PNG"
[ "$(head -c 5 out.pdf)" = "%PDF-" ] || fail "not a PDF"
grep -q '<svg' out.svg && [ "$(tail -c 7 out.svg | tr -d '\n')" = "</svg>" ] || fail "not a whole SVG"
text=$(pdftotext out.pdf -)
for want in 'Dose test' 'Weight, mg' 'Кiлькiсть' A.DAT B.DAT; do
  grep -qF "$want" <<<"$text" || fail "the PDF lacks the text: $want"
done

datafile SAME.DAT 5 5 5 5
datafile ONE.DAT 7
datafile WIDE.DAT 0.01 1 100 10000 1000000000
for f in SAME ONE WIDE; do
  setsid "$VIMO" --plot $f.DAT --output=$f.pdf </dev/null 2>err.txt || fail "$f: $(cat err.txt)"
  pdftotext $f.pdf - | grep -q "$f.DAT" || fail "$f: no picture"
done

# The words of a PDF with their boxes: "xMin yMin xMax yMax word".
words() {
  pdftotext -bbox "$1" - | sed -n 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)" xMax="\([0-9.]*\)" yMax="\([0-9.]*\)">\(.*\)<\/word>/\1 \2 \3 \4 \5/p'
}
# A narrow series (100 values over half a unit) beside a wide one (218 from
# 4 to 999), the narrow one named by an absolute path: the count axis goes to
# the largest bar or expected count of a class, at most the narrow series'
# 100 values, not to its curve's peak; the legend names the files by their
# base names, with their experiments (they differ), right of the plotting
# area (beyond every tick label of the value axis); the title joins the two
# experiments.
awk 'BEGIN { printf "Speed of light\r\nkm/s\r\nSpeed\r\n100\r\n"; for (i = 0; i < 100; i++) printf "%12.2f\r\n", 299.62 + (i * 37 % 46) / 100 }' >NARROW.DAT
datafile WIDE2.DAT $(awk 'BEGIN { for (i = 0; i < 218; i++) printf "%d ", 4 + (i * 389) % 996 }')
setsid "$VIMO" --plot WIDE2.DAT "$WORK/NARROW.DAT" --output=two.pdf </dev/null 2>err.txt || fail "two series: $(cat err.txt)"
words two.pdf >two.txt
top=$(awk '$3 < 80 && $5 ~ /^[0-9]+$/ { if ($5 > t) t = $5 } END { print t }' two.txt)
[ "$top" -ge 20 ] && [ "$top" -le 110 ] || fail "the count axis runs to $top"
grep -q ' NARROW\.DAT$' two.txt && ! grep -q '/NARROW' two.txt || fail "the legend does not name NARROW.DAT by its base name"
legendX=$(awk '$5 == "NARROW.DAT" { print $1 }' two.txt)
awk -v x="$legendX" '$2 > 430 && $2 < 445 && $5 ~ /^[0-9.]+$/ && $3 >= x { exit 1 }' two.txt || fail "the legend stands over the plot"
[ "$(pdftotext two.pdf - | head -1)" = "Dose test / Speed of light" ] || fail "the title: $(pdftotext two.pdf - | head -1)"
grep -q ' light$' two.txt && [ "$(grep -c ' —$' two.txt)" = 2 ] || fail "the legend without the experiments"
# A single value: one class with room on either side, not one bar across the axis.
setsid "$VIMO" --plot ONE.DAT --output=one.pdf </dev/null || fail "a single value"
words one.pdf | awk '$2 > 430 && $2 < 445 && $5 ~ /^[0-9.]+$/ { if (lo == "" || $5 < lo) lo = $5; if ($5 > hi) hi = $5 }
  END { exit !(lo < 6.5 && hi > 7.5) }' || fail "a single value: $(words one.pdf | awk '$2 > 430 && $2 < 445')"

setsid "$VIMO" --plot MISSING.DAT --output=x.png </dev/null 2>err.txt
[ $? = 1 ] && grep -q 'MISSING.DAT' err.txt && [ ! -e x.png ] || fail "a missing file: $(cat err.txt)"
setsid "$VIMO" --plot A.DAT </dev/null 2>err.txt
[ $? = 2 ] || fail "--plot without --output is a usage error"
echo "PASS: plot"
