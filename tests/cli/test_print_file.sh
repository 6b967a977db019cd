#!/usr/bin/env bash
# vimo --print-file: an old LPT1 holding several printouts rendered to a PDF
# without a terminal (stdin and stdout not one); its errors on stderr with
# exit code 1, usage errors with 2.
FIXTURES=$(cd "$(dirname "$0")/../fixtures" && pwd)
source "$(dirname "$0")/lib.sh"

cat "$FIXTURES/print_results.bin" "$FIXTURES/print_data.bin" "$FIXTURES/print_student.bin" >LPT1
mkdir out
"$VIMO" --print-file=LPT1 --printer=pdf:out </dev/null >stdout.txt 2>stderr.txt
code=$?
[ $code = 0 ] || fail "exit code $code: $(cat stderr.txt)"
[ ! -s stdout.txt ] && [ ! -s stderr.txt ] || fail "it wrote: $(cat stdout.txt stderr.txt)"
pdfs=(out/vimo-*.pdf)
[ ${#pdfs[@]} = 1 ] && [ -f "${pdfs[0]}" ] || fail "not one PDF: ${pdfs[*]}"
text=$(pdftotext -layout "${pdfs[0]}" -)
for line in 'Середня арифметична' 'Cередне по групi M =' '2.00'; do
  grep -qF "$line" <<<"$text" || fail "the PDF lacks: $line"
done
[ "$(grep -c 'Пpогpама стат.аналiзу VIMO' <<<"$text")" = 2 ] || fail "not both printouts with their title"
ls -A out | grep -v '^vimo-' && fail "a temporary file is left in out"

"$VIMO" --print-file=MISSING --printer=pdf:out 2>err.txt
[ $? = 1 ] && grep -q '^vimo: cannot read MISSING' err.txt || fail "a missing file: $(cat err.txt)"
"$VIMO" --print-file=LPT1 --printer=pdf:nodir 2>err.txt
[ $? = 1 ] && [ "$(wc -l <err.txt)" = 1 ] || fail "an unwritable destination: $(cat err.txt)"
"$VIMO" --print-file=LPT1 --printer=paper 2>err.txt
[ $? = 2 ] && grep -q 'pdf, pdf:DIR, lp, lp:QUEUE or raw:PATH' err.txt || fail "a bad DEST: $(cat err.txt)"
pass print-file
