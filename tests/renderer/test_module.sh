#!/usr/bin/env bash
# The renderer, a module the program opens when it first draws: nothing of
# cairo or fontconfig is loaded before (neither linked, nor opened by a
# command that draws nothing; nor ncursesw, which only the full-screen
# program opens); a PDF printout, a histogram and a chart open
# it; a program without it, or with a file there that is not it, says so in
# one line and ends with 1, and everything that draws nothing works as
# before; an installed program finds it where the install puts it; and a
# broken ncursesw stops the full-screen program alone, in one line.
# test_module.sh VIMO CMAKE BUILD_DIR
CMAKE=${2:?cmake} BUILD=$(readlink -f "${3:?the build tree}")
source "$(dirname "$0")/../cli/lib.sh"

drawing_libraries='lib(cairo|fontconfig|freetype|pixman|png|X11|xcb|Xrender|Xext)[^ ]*\.so'
linked=$(ldd "$VIMO") || fail "ldd: $linked"
! grep -E "$drawing_libraries|libncursesw" <<<"$linked" || fail "the program is linked with drawing libraries or ncursesw"
pass "no drawing library is linked, nor ncursesw"

datafile A.DAT 2 4 4 4 5 5 7 9 6 5 3 4
datafile B.DAT 6 7 8 8 9 9 10 11 7 8
printf 'results\r\n' >printout.bin
mkdir pdf
# The shared objects a run opens by name, as the loader tells them.
opened() { LD_DEBUG=files "$@" 2>&1 >/dev/null | sed -n 's/.*file=\([^ ]*\) .*/\1/p' | sort -u; }
for command in "--version" "--help" "--stats A.DAT B.DAT" "--compare A.DAT B.DAT" "--export A.DAT" \
  "--import=printout.bin --output=I.DAT --force"; do
  # shellcheck disable=SC2086
  libraries=$(opened "$VIMO" $command)
  ! grep -E "renderer\.so|$drawing_libraries" <<<"$libraries" || fail "$command opens the renderer"
  ! grep -E "lib(ncursesw|tinfo)\.so" <<<"$libraries" || fail "$command opens the terminal's library"
done
pass "the commands that draw nothing open nothing of it, nor of the terminal's library"

for command in "--plot A.DAT B.DAT --output=h.png" "--plot --means A.DAT B.DAT --output=m.svg" \
  "--print-file=printout.bin --printer=pdf:pdf"; do
  # shellcheck disable=SC2086
  libraries=$(opened "$VIMO" $command)
  grep -q '/renderer\.so$' <<<"$libraries" && grep -q 'libcairo\.so' <<<"$libraries" ||
    fail "$command did not open the renderer: $libraries"
done
[ -s h.png ] && [ -s m.svg ] && compgen -G 'pdf/*.pdf' >/dev/null || fail "not drawn"
pass "a picture and a PDF printout open it"

# A program without its renderer: the same program, alone in a directory.
mkdir alone
cp "$VIMO" alone/vimo
alone() { (cd "$WORK" && alone/vimo "$@"); }
no_renderer() {  # WHAT... : one line naming what is missing, exit 1, no picture
  local what=$1 status
  shift
  rm -f out.png out.svg pdf/*
  alone "$@" >out.txt 2>err.txt
  status=$?
  [ $status = 1 ] || fail "$*: exit $status, not 1 ($(cat err.txt))"
  [ "$(wc -l <err.txt)" = 1 ] && grep -q "^vimo: .*$what" err.txt || fail "$*: $(cat err.txt)"
  [ ! -s out.txt ] && [ ! -e out.png ] && [ ! -e out.svg ] && ! compgen -G 'pdf/*' >/dev/null ||
    fail "$*: drew something"
}
for command in "--plot A.DAT B.DAT --output=out.png" "--plot --means A.DAT B.DAT --output=out.svg" \
  "--print-file=printout.bin --printer=pdf:pdf"; do
  # shellcheck disable=SC2086
  no_renderer "the renderer cannot be loaded: .*alone/.*renderer\.so: cannot open shared object file" $command
done
alone --stats --format=csv A.DAT B.DAT >stats.csv && "$VIMO" --stats --format=csv A.DAT B.DAT | cmp -s - stats.csv ||
  fail "--stats without the renderer"
alone --version >/dev/null && alone --export A.DAT >/dev/null || fail "--version or --export without the renderer"
pass "without the renderer: one line and exit 1 where it draws, the rest as before"

# Something else where the renderer should be: a file of text, a library
# that is not the renderer.
echo 'not a module' >alone/renderer.so
no_renderer "the renderer cannot be loaded: .*alone/renderer\.so" --plot A.DAT --output=out.png
libm=$(sed -n 's/.*libm\.so[^ ]* => \([^ ]*\) .*/\1/p' <<<"$linked")
[ -n "$libm" ] || fail "ldd names no libm"
cp "$libm" alone/renderer.so
no_renderer "alone/renderer\.so is not the program's renderer" --plot A.DAT --output=out.png
pass "a file that is not the renderer: one line and exit 1"

# Installed: the program in PREFIX/bin, the renderer where the install puts it.
"$CMAKE" --install "$BUILD" --prefix "$WORK/prefix" >install.log 2>&1 || fail "install: $(tail -3 install.log)"
module=$(find "$WORK/prefix" -name renderer.so)
[ "$(wc -l <<<"$module")" = 1 ] && [[ $module == "$WORK/prefix/lib/"*/vimo/renderer.so || $module == "$WORK/prefix/lib/vimo/renderer.so" ]] ||
  fail "the renderer is installed at: $module"
[ "$(stat -c %a "$module")" = 644 ] || fail "the renderer is installed executable"
rm -f out.png
"$WORK/prefix/bin/vimo" --plot A.DAT B.DAT --output=out.png 2>err.txt && cmp -s out.png h.png ||
  fail "the installed program: $(cat err.txt)"
pass "the installed program finds its renderer"

# ncursesw, opened by its soname when the full-screen program starts: where
# the loader finds something else by that name, one line and exit 1 before
# the terminal is touched, and the batch commands work as before.
mkdir fake-libraries
soname=$(objdump -p "$(ldconfig -p | sed -n 's/.*libncursesw\.so\.[0-9]* .*=> \(.*\)/\1/p' | head -1)" | sed -n 's/ *SONAME *//p')
[ -n "$soname" ] || fail "no ncursesw soname found"
echo 'not a library' >"fake-libraries/$soname"
LD_LIBRARY_PATH=$WORK/fake-libraries "$VIMO" </dev/null >out.txt 2>err.txt
status=$?
[ $status = 1 ] && [ "$(wc -l <err.txt)" = 1 ] && grep -q "^vimo: cannot load ncursesw: .*$soname" err.txt && [ ! -s out.txt ] ||
  fail "a broken $soname: exit $status, $(cat err.txt)"
LD_LIBRARY_PATH=$WORK/fake-libraries "$VIMO" --stats --format=csv A.DAT B.DAT | cmp -s - stats.csv ||
  fail "--stats with a broken $soname"
pass "a broken ncursesw: one line and exit 1 for the full-screen program, the batch commands as before"
