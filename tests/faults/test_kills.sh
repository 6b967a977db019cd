#!/usr/bin/env bash
# A kill at every step of a writer. strace ends the program (SIGKILL) on
# entering the N-th call of one of the system calls a writer makes, for each
# such call and every N from the writer's first step to one past its last.
# After each kill the final name holds the old file or the new one, never a
# part of either (a new file's name, nothing or a whole file); the next start
# in the directory, or the next run of the command, leaves no temporary. For
# the recovery, the next start offers exactly the generation that the last
# rename completed before the kill made, and nothing only when none was.
#
# Arguments: the vimo binary, the fault probe (probe.cpp), the writer:
# import, plot, print-file (the batch commands), recovery, save, report, pdf
# (the program's own, run headless by the probe).
FIXTURES=$(cd "$(dirname "$0")/../fixtures" && pwd)
PROBE=$(readlink -f "${2:?path to fault_probe}")
WRITER=${3:?the writer}
source "$(dirname "$0")/../cli/lib.sh"

command -v strace >/dev/null || fail "strace is not installed"
# Nothing of the user's is looked at or written: the state directory too is here.
export HOME=$WORK/home
unset XDG_STATE_HOME
Calls=openat,flock,fchmod,fchown,write,fsync,rename,link,unlink,close,getdents64

# The writer's set-up in a fresh directory "run", its command, and its
# outcome: what its final name holds, and whether a temporary is left.
prepare() {
  rm -rf "$WORK/run"
  mkdir -p "$WORK/run/out"
  cd "$WORK/run" || exit 1
  printf 'old file\r\n' >OLD
  case $WRITER in
    import) printf '1.5\n2.25\n3\n' >in.csv; cp OLD K.DAT ;;
    plot) datafile A.DAT 2 4 4 4 5 5 7 9; cp OLD P.png ;;
    print-file) cp "$FIXTURES/print_results.bin" LPT1 ;;
    save) cp OLD DATA.DAT ;;
    report) cp OLD VIMO.TXT ;;
  esac
}
command_line() {
  case $WRITER in
    import) echo "$VIMO --import=in.csv --output=K.DAT --force" ;;
    plot) echo "$VIMO --plot A.DAT --output=P.png" ;;
    print-file) echo "$VIMO --print-file=LPT1 --printer=pdf:out" ;;
    *) echo "$PROBE $WRITER" ;;
  esac
}
final_name() {
  case $WRITER in
    import) echo K.DAT ;;
    plot) echo P.png ;;
    save) echo DATA.DAT ;;
    report) echo VIMO.TXT ;;
    recovery) echo .vimo-recovery.DAT ;;
  esac
}
# What the final name holds: old, new, or for the PDFs none or one whole.
outcome() {
  local name pdfs
  case $WRITER in
    pdf | print-file)
      pdfs=(out/vimo-*.pdf)
      [ -e "${pdfs[0]}" ] || { echo none; return; }
      [ ${#pdfs[@]} = 1 ] || { echo "several: ${pdfs[*]}"; return; }
      pdftotext "${pdfs[0]}" - 2>/dev/null | grep -q 'Пpогpама стат.аналiзу VIMO' && echo whole || echo broken
      ;;
    recovery) "$PROBE" offer ;;
    *)
      name=$(final_name)
      if cmp -s "$name" OLD; then echo old; elif cmp -s "$name" "$WORK/new"; then echo new; else echo broken; fi
      ;;
  esac
}
temporaries() { find "$WORK/run" -name '.vimo-tmp-*' | sed "s|$WORK/run/||"; }
# The next start in the directory (or the next run of the command).
next_start() {
  case $WRITER in
    recovery | save | report) "$PROBE" offer >/dev/null ;;
    *) $(command_line) >/dev/null 2>&1 ;;
  esac
}

# A clean run: the new file, and the calls the writer makes, from its first
# step on: its look at the directory (the removal of stale temporaries, or
# the lock of the recovery's slot) before its first temporary.
prepare
strace -qq -o "$WORK/trace" -e trace=$Calls $(command_line) >/dev/null 2>"$WORK/err" || fail "the clean run: $(cat "$WORK/err")"
[ -n "$(final_name)" ] && cp "$(final_name)" "$WORK/new"
temporary=$(grep -n 'vimo-tmp-' "$WORK/trace" | head -1 | cut -d: -f1)
first=$(head -n "${temporary:-0}" "$WORK/trace" | grep -n 'O_DIRECTORY' | tail -1 | cut -d: -f1)
[ -n "$first" ] || fail "no step of the writer in the trace"
# "call before total" for each call the writer makes.
steps=$(awk -v first="$first" -F'(' '{ n[$1]++; if (NR < first) b[$1]++ } END { for (c in n) if (n[c] > b[c]) print c, b[c] + 0, n[c] }' "$WORK/trace")
[ -n "$steps" ] || fail "the writer made none of the calls"

declare -A seen
kills=0
while read -r call before total; do
  for ((n = before + 1; n <= total + 1; n++)); do
    prepare
    # A call is injected into only when it is traced.
    strace -qq -o "$WORK/trace" -e trace="rename,$call" -e inject="$call:signal=KILL:when=$n" $(command_line) >/dev/null 2>&1
    got=$(outcome)
    if [ "$WRITER" = recovery ]; then
      renamed=$(grep -c '\.vimo-recovery\.DAT") = 0' "$WORK/trace")
      case $renamed in
        0) want=none ;;
        1) want='asked 12.35 7.00 9.00 0.00' ;;
        *) want='asked 12.35 7.00 9.00 5.00' ;;
      esac
      [ "$got" = "$want" ] || fail "killed at $call #$n after $renamed renames: offered '$got', not '$want'"
    else
      case $got in old | new | none | whole) ;; *) fail "killed at $call #$n: the final name holds $got" ;; esac
    fi
    next_start
    left=$(temporaries)
    [ -z "$left" ] || fail "killed at $call #$n: temporaries left after the next start: $left"
    seen[$got]=$((${seen[$got]:-0} + 1))
    kills=$((kills + 1))
  done
done <<<"$steps"
summary=
for k in "${!seen[@]}"; do summary+="${summary:+, }${seen[$k]} $k"; done
echo "PASS: $WRITER: $kills kills ($(tr '\n' ' ' <<<"$steps" | sed 's/ $//')): $summary; no temporary left after the next start"
