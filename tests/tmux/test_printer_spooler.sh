#!/usr/bin/env bash
# Printing through a real spooler: the test starts its own cupsd on a private
# socket with its own configuration and a queue whose backend keeps what it
# is sent in a file. vimo --printer=lp:QUEUE prints F5's results there as a
# PDF; with the queue refusing jobs, or an unknown queue, the program asks
# "НЕ ГОТОВО ! Повторити ?" and "Так" prints once the queue takes jobs again.
source "$(dirname "$0")/lib.sh"

command -v cupsd >/dev/null && command -v lpadmin >/dev/null || fail "cupsd and lpadmin are not installed"
CUPS=$WORK/cups
# The backend runs as the spooler's own user: the path to it must be open.
chmod 755 "$WORK"
mkdir -p "$CUPS"/{spool,tmp,cache,state,log,out,bin/backend}
chmod 777 "$CUPS/out" "$CUPS/tmp"
ln -s /usr/lib/cups/daemon "$CUPS/bin/daemon"
cat >"$CUPS/bin/backend/capture" <<BACKEND
#!/bin/sh
# Without arguments a backend names the devices it serves.
[ \$# -eq 0 ] && { echo 'direct capture "Unknown" "Capture"'; exit 0; }
if [ -n "\$6" ]; then cat "\$6"; else cat; fi >"$CUPS/out/job.part" && mv "$CUPS/out/job.part" "$CUPS/out/job-\$1.pdf"
BACKEND
chmod 700 "$CUPS/bin/backend/capture"
cat >"$CUPS/cupsd.conf" <<CONF
Listen $CUPS/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$CUPS/cups-files.conf" <<CONF
ServerRoot $CUPS
ServerBin $CUPS/bin
RequestRoot $CUPS/spool
TempDir $CUPS/tmp
CacheDir $CUPS/cache
StateDir $CUPS/state
ErrorLog $CUPS/log/error_log
AccessLog $CUPS/log/access_log
PageLog $CUPS/log/page_log
CONF
cupsd -f -c "$CUPS/cupsd.conf" -s "$CUPS/cups-files.conf" </dev/null >"$CUPS/log/cupsd.out" 2>&1 &
cupsd_pid=$!
on_cleanup "kill $cupsd_pid 2>/dev/null; wait_processes_gone $cupsd_pid"
export CUPS_SERVER=$CUPS/cups.sock
scheduler_up() { lpstat -r 2>/dev/null | grep -q 'is running'; }
poll_until scheduler_up || fail "cupsd did not start: $(cat "$CUPS/log/cupsd.out")"
lpadmin -p vimoq -v capture:/ -E 2>/dev/null || fail "no queue"

# The program's shell gets the private spooler too.
start_shell
send "export CUPS_SERVER='$CUPS_SERVER'" Enter
job_arrived() { compgen -G "$CUPS/out/job-*.pdf" >/dev/null; }
# The results screen's row of the mean of the values 2 and 4.
MeanOf2And4='│   M   │    3\.00     │'

enter_vimo --printer=lp:vimoq
send 2 Enter 4
expect_screen '  1├          2\.00         4\.00'
print_results 2 "$MeanOf2And4"
expect_gone 'Ввiмкнiть принтер'
poll_until job_arrived || fail "the queue received nothing"
job=$(compgen -G "$CUPS/out/job-*.pdf" | head -1)
head -c 5 "$job" | grep -q '%PDF-' || fail "the queue received no PDF"
pdftotext -layout "$job" - | grep -q 'Середня арифметична' || fail "the PDF lacks the results"
rm -f "$CUPS"/out/job-*.pdf
pass "a printout reaches the spooler's queue as a PDF"

# The queue refuses jobs: not ready; "Так" once it takes them again prints.
cupsreject vimoq
print_results 2 "$MeanOf2And4"
expect_screen '║ *НЕ ГОТОВО ! Повторити \? *║'
cupsaccept vimoq
send Enter
expect_gone 'НЕ ГОТОВО'
poll_until job_arrived || fail "nothing printed after the queue took jobs again"
exit_without_saving
pass "a queue that refuses jobs is a printer not ready"

# An unknown queue: not ready, "Нi" goes back with nothing lost.
enter_vimo --printer=lp:nosuch
send 2 Enter 4
expect_screen '  1├          2\.00         4\.00'
print_results 2 "$MeanOf2And4"
expect_screen '║ *НЕ ГОТОВО ! Повторити \? *║'
send Right Enter
expect_gone 'НЕ ГОТОВО'
expect_screen '  1├          2\.00         4\.00'
expect_running
exit_without_saving
pass "an unknown queue is a printer not ready"
