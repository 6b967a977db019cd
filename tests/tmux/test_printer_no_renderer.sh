#!/usr/bin/env bash
# A program whose renderer is missing starts as ever; printing to a PDF is
# a printer not ready ("НЕ ГОТОВО ! Повторити ?"): "Нi" returns to the grid
# with nothing lost, and "Так" once the renderer is back prints.
source "$(dirname "$0")/lib.sh"

RENDERER=$(dirname "$VIMO")/renderer.so
[ -f "$RENDERER" ] || fail "no renderer beside $VIMO"
mkdir "$WORK/alone" "$WORK/out"
cp "$VIMO" "$WORK/alone/vimo"
VIMO=$WORK/alone/vimo
MeanOf2And4='│   M   │    3\.00     │'

start_shell
enter_vimo --printer=pdf:out
send 2 Enter 4
expect_screen '  1├          2\.00         4\.00'
print_results 2 "$MeanOf2And4"
answer_not_ready_no
expect_screen '  1├          2\.00         4\.00'
expect_running
! compgen -G "$WORK/out/*" >/dev/null || fail "a PDF without the renderer"
pass "without the renderer a PDF printer is not ready"

print_results 2 "$MeanOf2And4"
expect_screen '║ *НЕ ГОТОВО ! Повторити \? *║'
cp "$RENDERER" "$WORK/alone/renderer.so"
send Enter
expect_gone 'НЕ ГОТОВО'
pdf_written() { compgen -G "$WORK/out/vimo-*.pdf" >/dev/null; }
poll_until pdf_written || fail "no PDF with the renderer back"
pdftotext -layout "$WORK"/out/vimo-*.pdf - | grep -q 'Середня арифметична' || fail "the PDF lacks the results"
expect_screen '  1├          2\.00         4\.00'
exit_without_saving
pass "with the renderer back \"Так\" prints a PDF"
