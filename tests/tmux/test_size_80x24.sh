#!/usr/bin/env bash
# A terminal of 80x24, as most emulators open: the program shows screen rows
# 2 to 25 (the top frame line is left out) and is fully usable: the grid,
# the menu, the results screen with its footer, the dialogs. Smaller, its
# notice says how to leave, and Ctrl+C leaves as SIGTERM does: the values
# are kept for the next start.
source "$(dirname "$0")/lib.sh"

start_shell xterm-256color 80 24
enter_vimo
[ "$(screen_row 1)" = "║                              ВВЕДЕННЯ  ДАНИХ                                 ║" ] ||
  fail "row 1 is not the title row: $(screen_row 1)"
expect_screen '^║   F1-допомога F2-запис F3-зчитування F4-розрахунок F5-друк F6-файл F9-вихiд  ║$'
[ "$(screen_row 24)" = "╚══════════════════════════════════════════════════════════════════════════════╝" ] ||
  fail "row 24 is not the bottom frame: $(screen_row 24)"
send 2 Enter 4
expect_screen '  1├          2\.00         4\.00'

send F4
expect_screen 'Обчислення проводим починаючи'
send Enter Enter
expect_screen '│ +4 │  Середня арифметична                │   M   │    3\.00     │'
expect_screen 'Натиснiть будь-яку клавiшу'
send Space
expect_gone 'Натиснiть будь-яку клавiшу'

send F9
expect_screen 'ГОЛОВНЕ  МЕНЮ'
expect_screen 'Вихiд з пpогpами'
send Escape
expect_gone 'ГОЛОВНЕ  МЕНЮ'

send F2
expect_screen "Iм'я  файлу"
send Escape
expect_gone "Iм'я  файлу"

# Too small: the notice, and Ctrl+C leaves with the values kept.
leave_by_the_notice 23
poll_until file_written "$WORK/.vimo-recovery.DAT" || fail "the values were not kept"
pass "80x24 is usable, and Ctrl+C leaves a smaller terminal"
