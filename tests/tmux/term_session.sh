# shellcheck shell=bash
# One whole session on a terminal of the type $TERM_UNDER_TEST: start-up, a
# calculation, a save, clearing and loading the file again, the menus and
# the help screen, and leaving through the exit dialog. Sourced by the
# test_term_*.sh scripts after lib.sh.

term=${TERM_UNDER_TEST:?}
started=$(now)

# Screen rows and columns of the first grid row, its first two cells.
GridRow1=8
Cell1Col=20
Cell2Col=33

# The highlight stands out: reverse video on a terminal without colours,
# black on light grey elsewhere; the cell beside it is neither.
check_highlight() {
  local current other
  current=$(cell_style $GridRow1 $Cell1Col)
  other=$(cell_style $GridRow1 $Cell2Col)
  if [ "$term" = vt220 ]; then
    [[ $current == *reverse=1* ]] || fail "$term: highlighted cell not in reverse video: $current"
    [[ $other == *reverse=0* ]] || fail "$term: plain cell in reverse video: $other"
    [[ $current == *fg=39\ bg=49* ]] || fail "$term: colours on a terminal without colours: $current"
  else
    [[ $current == "fg=30 bg=47 "*"reverse=0" ]] || fail "$term: highlighted cell not black on light grey: $current"
    [[ $other == *bg=44* && $other == *reverse=0 ]] || fail "$term: plain cell not on blue: $other"
  fi
}

# --- start-up: the grid in full, readable whatever the terminal
start_vimo "$term"
expect_screen '   ┌───────────┬────────────┬────────────┬────────────┬────────────┐'
expect_screen '  1├          0\.00         0\.00         0\.00         0\.00         0\.00 │'
expect_screen ' 41├          0\.00'
expect_screen '  Файл :VIMO\.DAT'
check_highlight

# --- a calculation of the values 2 and 4
send 2 Enter 4
expect_screen '  1├          2\.00         4\.00         0\.00'
send F4
expect_screen 'Введено всього 2 чисел'
expect_screen '   з   1     по   2  число'
send Enter Enter
expect_screen 'Р О З Р А Х У Н О К'
expect_screen 'Розрахунки проведено    для    1 -   2 елементiв'
while IFS='|' read -r symbol value; do
  expect_screen "│ +$symbol +│ +$value +│"
done <<'EOF'
N|2
Min|2\.00
Max|4\.00
M|3\.00
C|2\.0
б|1\.00
m|0\.71
Cv|33\.33
Cm|23\.57
EOF
send Space
expect_gone 'Р О З Р А Х У Н О К'
expect_screen '  1├          2\.00         4\.00'

# --- a save through the whole dialog
send F2
expect_screen "Iм'я  файлу"
type_text DATA1
send Enter
expect_screen 'У файл записуем данi починаючи'
send Enter Enter
expect_screen 'Назва дослiду'
type_text 'Дослiд 1'
send Enter
type_text 'Вага'
send Enter
type_text 'кг'
send Enter
expect_gone 'Запис данних'
expect_screen '  Файл :DATA1   \.DAT'
expect_screen '  Показник:Вага'
expect_screen '  Одиниця вимiру :кг'
wait_for_file "$WORK/DATA1.DAT" || fail "$term: DATA1.DAT not written"
saved_header 'Дослiд 1' кг Вага
datafile "$WORK/expected.dat" 2.00 4.00
cmp "$WORK/expected.dat" "$WORK/DATA1.DAT" || fail "$term: DATA1.DAT differs: $(od -c "$WORK/DATA1.DAT" | head -20)"

# --- clearing through the main menu, then loading the file again
send F9
expect_screen 'ГОЛОВНЕ  МЕНЮ'
for item in " Записати данi  у файл     " " Зчитати  данi iз файла    " " Показати pозpахунки       " \
  " Надpукувати pозpахунки    " " Записати pозpахунки у файл" " Надpукувати  введенi данi " \
  " Розpахувати  Td           " " Обнулення  даних          " " Вихiд з пpогpами "; do
  screen | grep -qF -- "$item" || fail "$term: main menu item missing: $item"
done
send Down Down Down Down Down Down Down Enter
expect_gone 'ГОЛОВНЕ  МЕНЮ'
expect_screen '  1├          0\.00         0\.00         0\.00'
send F3
expect_screen 'Зчитування данних'
expect_screen '     DATA1   \.DAT'
send Enter
expect_gone 'Зчитування данних'
expect_screen '  1├          2\.00         4\.00         0\.00'
check_highlight

# --- the main menu left with Esc, the help screen
send F9
expect_screen 'ГОЛОВНЕ  МЕНЮ'
send Escape
expect_gone 'ГОЛОВНЕ  МЕНЮ'
send F1
expect_screen 'ПРИЗНАЧЕННЯ  КЛАВIШ  УПРАВЛIННЯ'
expect_screen 'F4          - розрахунок'
expect_screen 'INS,DEL     - вставка, вилучення числа'
expect_screen 'Натиснiть клавiшу  пробiл'
send Space
expect_gone 'ПРИЗНАЧЕННЯ'
expect_screen '  1├          2\.00         4\.00'

# --- the exit dialog: back to the program first, then out without saving
send Escape
expect_screen 'ВИХIД З ПРОГРАМИ'
expect_screen '     Записати данi i вийти     '
expect_screen '  Вихiд  без збереження данних '
expect_screen '     Повернення в програму     '
send Escape
expect_gone 'ВИХIД З ПРОГРАМИ'
expect_running
send Escape
expect_screen 'ВИХIД З ПРОГРАМИ'
send Down Enter
expect_exit 0

# The credit window is what the program leaves behind, right before the shell goes on.
after_exit=$(screen | sed 's/ *$//' | grep -v '^$')
expected_tail="┌───────────────────────────────────────┐
│  VIMO  статистичний аналiз вимiрiв    │
└───────────────────────────────────────┘
EXIT=0"
[[ $after_exit == *"$expected_tail"* ]] || fail "$term: the credit window is not the last thing shown"
grep -q 'ВВЕДЕННЯ  ДАНИХ\|├' <<<"$after_exit" && fail "$term: the program's screen was left behind"
pass "session on $term in $(elapsed_since "$started") s"
