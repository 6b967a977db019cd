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

setsid "$VIMO" --plot MISSING.DAT --output=x.png </dev/null 2>err.txt
[ $? = 1 ] && grep -q 'MISSING.DAT' err.txt && [ ! -e x.png ] || fail "a missing file: $(cat err.txt)"
setsid "$VIMO" --plot A.DAT </dev/null 2>err.txt
[ $? = 2 ] || fail "--plot without --output is a usage error"
echo "PASS: plot"
