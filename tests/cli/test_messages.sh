#!/usr/bin/env bash
# The command line's messages in English and in Ukrainian: the same command
# says the same thing in the language LANGUAGE, LC_ALL, LC_MESSAGES and LANG
# choose, as every GNU program chooses it (LANGUAGE=uk answers in Ukrainian
# where only C.UTF-8 is installed; the locale "C" stays English), in UTF-8,
# with the plural forms of each language; the heads of the tables for
# machines stay English in every language; --help keeps every option.
source "$(dirname "$0")/lib.sh"

# In English as the tests run; in Ukrainian where only C.UTF-8 may be there.
in_english() { setsid "$@" </dev/null; }
in_ukrainian() { LC_ALL=C.UTF-8 LANGUAGE=uk setsid "$@" </dev/null; }

datafile A.DAT 5 6 7 8 9
datafile B.DAT 7 8 9 10 12
datafile C.DAT 9 11 12 14 15
datafile SKEW.DAT 1 1 1 1 1 2 2 9 10 30
datafile ONE.DAT 5
mkdir DIR.DAT out
printf 'a,b\n1,2\n,3\n4,5\n' >hole.csv
printf 'a,b,c\n1,1,1\n,2,2\n,3,3\n,,4\n,,5\n' >uneven.csv
printf '\x89PNG\r\n\x1a\n0000' >picture.png
printf 'x\r\n' >text.prn

# What a run gives to compare: its stderr, the first or the last line of
# its stdout, the texts of the SVG it drew (one line, no-break spaces as
# blanks), or the head row of the spreadsheet it wrote. The name of a PDF
# the program chose holds the time: it is PDF here.
what() {
  case $1 in
    err) sed -E 's/vimo-[0-9]+-[0-9]+-[0-9]+\.pdf/PDF/' err.txt ;;
    head) head -1 out.txt | tr -d '\r' ;;
    last) tail -1 out.txt | tr -d '\r' ;;
    svg) /usr/bin/python3 -c '
import sys, xml.etree.ElementTree as ET
texts = [t.text for t in ET.parse(sys.argv[1]).getroot().iter("{http://www.w3.org/2000/svg}text")]
print(" ".join(texts).replace("\u00a0", " "))' out.svg ;;
    xlsx) /usr/bin/python3 -c '
import sys, openpyxl
print(",".join(str(c.value) for c in next(openpyxl.load_workbook(sys.argv[1]).active.rows)))' out.xlsx ;;
  esac
}

# CODE^ARGS^WHAT^ENGLISH^UKRAINIAN: ARGS as the shell reads them; each
# language's text whole, but for svg, whose texts hold it.
while IFS='^' read -r code args kind english ukrainian; do
  [ -z "$code" ] && continue
  eval "set -- $args"
  for language in english ukrainian; do
    rm -f out.svg out.xlsx
    "in_$language" "$VIMO" "$@" >out.txt 2>err.txt
    got=$?
    want=${!language}
    [ "$got" = "$code" ] || fail "$language: $args: exit code $got, not $code: $(cat err.txt)"
    text=$(what "$kind")
    if [ "$kind" = svg ]; then
      [[ " $text " == *" $want "* ]] || fail "$language: $args: the picture's texts $text"$'\n'"  lack $want"
    else
      [ "$text" = "$(printf '%b' "$want")" ] || fail "$language: $args: $kind $text"$'\n'"  not $(printf '%b' "$want")"
    fi
  done
done <<'TABLE'
2^--frob^err^vimo: unrecognized option '--frob' (see vimo --help)^vimo: невідомий параметр «--frob» (див. vimo --help)
2^--stats --range=5 A.DAT^err^vimo: --range '5' is not FIRST-LAST, 1 <= FIRST <= LAST (see vimo --help)^vimo: --range «5» не має вигляду FIRST-LAST, 1 <= FIRST <= LAST (див. vimo --help)
2^--compare --test=welsh A.DAT B.DAT^err^vimo: --test 'welsh' is none of welch, student, td, mann-whitney, dunnett (see vimo --help)^vimo: --test «welsh»: допустимі значення — welch, student, td, mann-whitney, dunnett (див. vimo --help)
2^--stats --means A.DAT^err^vimo: --means does not go with --stats (see vimo --help)^vimo: --means не поєднується з --stats (див. vimo --help)
2^--range=1-2^err^vimo: --range does not go with the full-screen program (see vimo --help)^vimo: --range не поєднується з повноекранною програмою (див. vimo --help)
2^--stats a.txt^err^vimo: 'a.txt' is not a data-file name: it does not end in .DAT (see vimo --help)^vimo: «a.txt» не є назвою файлу даних: вона не закінчується на .DAT (див. vimo --help)
2^--stats ABCDEFGHIJ.DAT^err^vimo: 'ABCDEFGHIJ.DAT' is not a data-file name: 10 characters before .DAT, more than the 8 of the dialogs (see vimo --help)^vimo: «ABCDEFGHIJ.DAT» не є назвою файлу даних: 10 символів перед .DAT, більше за 8, які беруть діалоги (див. vimo --help)
2^--stats ABCDEFGHIJKLMNOPQRSTU.DAT^err^vimo: 'ABCDEFGHIJKLMNOPQRSTU.DAT' is not a data-file name: 21 characters before .DAT, more than the 8 of the dialogs (see vimo --help)^vimo: «ABCDEFGHIJKLMNOPQRSTU.DAT» не є назвою файлу даних: 21 символ перед .DAT, більше за 8, які беруть діалоги (див. vimo --help)
2^--stats ABCDEFGHIJKLMNOPQRSTUV.DAT^err^vimo: 'ABCDEFGHIJKLMNOPQRSTUV.DAT' is not a data-file name: 22 characters before .DAT, more than the 8 of the dialogs (see vimo --help)^vimo: «ABCDEFGHIJKLMNOPQRSTUV.DAT» не є назвою файлу даних: 22 символи перед .DAT, більше за 8, які беруть діалоги (див. vimo --help)
2^--plot A.DAT --output=out.gif^err^vimo: --output 'out.gif': the picture is .png, .svg or .pdf (see vimo --help)^vimo: --output «out.gif»: рисунок має бути .png, .svg або .pdf (див. vimo --help)
1^--stats DIR.DAT A.DAT ONE.DAT^err^vimo: DIR.DAT: is a directory\nvimo: ONE.DAT: it holds 1 value, fewer than 2^vimo: DIR.DAT: це каталог\nvimo: ONE.DAT: у ньому 1 значення, менше ніж 2
1^--stats --range=1-9 A.DAT^err^vimo: A.DAT: the range 1-9 is outside its 5 values^vimo: A.DAT: діапазон 1-9 виходить за межі: у файлі 5 значень
0^--stats --format=markdown --with=ci,median A.DAT^head^| file | N | Min | Max | M | C | б | m | Cv | Cm | 95% CI low | 95% CI high | median |^| файл | N | Min | Max | M | C | б | m | Cv | Cm | 95% ДІ від | 95% ДІ до | медіана |
0^--stats --format=tsv A.DAT^head^file\tN\tMin\tMax\tM\tC\tб\tm\tCv\tCm\ts\tSE\t95% CI low\t95% CI high\tmedian\tQ1\tQ3\tW (Shapiro-Wilk)\tp (Shapiro-Wilk)^file\tN\tMin\tMax\tM\tC\tб\tm\tCv\tCm\ts\tSE\t95% CI low\t95% CI high\tmedian\tQ1\tQ3\tW (Shapiro-Wilk)\tp (Shapiro-Wilk)
0^--compare --test=mann-whitney --format=markdown A.DAT B.DAT^head^| file | experiment | N | M ± m | Cv | W (Shapiro-Wilk) | p (Shapiro-Wilk) | W (Mann-Whitney) | p (Mann-Whitney) | shift group - control (Mann-Whitney) | 95% CI low (Mann-Whitney) | 95% CI high (Mann-Whitney) | g group - control (Hedges) | 95% CI low (Hedges) | 95% CI high (Hedges) | stars (Mann-Whitney) |^| файл | дослід | N | M ± m | Cv | W (Шапіро-Вілк) | p (Шапіро-Вілк) | W (Манн-Уітні) | p (Манн-Уітні) | зсув група - контроль (Манн-Уітні) | 95% ДІ від (Манн-Уітні) | 95% ДІ до (Манн-Уітні) | g група - контроль (Хеджес) | 95% ДІ від (Хеджес) | 95% ДІ до (Хеджес) | зірочки (Манн-Уітні) |
0^--compare --adjust=holm --format=csv A.DAT B.DAT C.DAT^head^"file","experiment","N","M","m","Cv","W (Shapiro-Wilk)","p (Shapiro-Wilk)","t (Welch)","df (Welch)","p (Welch)","p (Welch) Holm","group - control (Welch)","95% CI low (Welch)","95% CI high (Welch)","g group - control (Hedges)","95% CI low (Hedges)","95% CI high (Hedges)","stars (Welch, Holm)"^"file","experiment","N","M","m","Cv","W (Shapiro-Wilk)","p (Shapiro-Wilk)","t (Welch)","df (Welch)","p (Welch)","p (Welch) Holm","group - control (Welch)","95% CI low (Welch)","95% CI high (Welch)","g group - control (Hedges)","95% CI low (Hedges)","95% CI high (Hedges)","stars (Welch, Holm)"
0^--compare --test=dunnett --format=xlsx --output=out.xlsx A.DAT B.DAT^xlsx^file,experiment,N,M,m,Cv,W (Shapiro-Wilk),p (Shapiro-Wilk),t (Dunnett),df (Dunnett),p (Dunnett),group - control (Dunnett),SE (Dunnett),95% CI low (Dunnett),95% CI high (Dunnett),g group - control (Hedges),95% CI low (Hedges),95% CI high (Hedges),stars (Dunnett)^file,experiment,N,M,m,Cv,W (Shapiro-Wilk),p (Shapiro-Wilk),t (Dunnett),df (Dunnett),p (Dunnett),group - control (Dunnett),SE (Dunnett),95% CI low (Dunnett),95% CI high (Dunnett),g group - control (Hedges),95% CI low (Hedges),95% CI high (Hedges),stars (Dunnett)
0^--compare A.DAT B.DAT SKEW.DAT^last^† SKEW.DAT: Shapiro-Wilk p below 0.05, perhaps not normal; --test=mann-whitney does not assume normality^† SKEW.DAT: p Шапіро-Вілка нижче 0.05, розподіл, можливо, не нормальний; --test=mann-whitney не припускає нормальності
0^--compare --format=csv --test=mann-whitney A.DAT SKEW.DAT^err^vimo: SKEW.DAT: Shapiro-Wilk p below 0.05, perhaps not normal^vimo: SKEW.DAT: p Шапіро-Вілка нижче 0.05, розподіл, можливо, не нормальний
0^--compare --test=mann-whitney A.DAT B.DAT C.DAT^last^Kruskal-Wallis test of all files: H = 8.31, df 2, p = 0.01569^Критерій Краскела-Уолліса, усі файли: H = 8.31, df 2, p = 0.01569
0^--compare --test=dunnett A.DAT B.DAT C.DAT^last^One-way analysis of variance of all files: F = 8.59, df 2 and 12, p = 0.004841^Однофакторний дисперсійний аналіз, усі файли: F = 8.59, df 2 і 12, p = 0.004841
1^--compare --test=dunnett A.DAT ONE.DAT^err^vimo: ONE.DAT: it holds 1 value, fewer than 2^vimo: ONE.DAT: у ньому 1 значення, менше ніж 2
0^--plot --means --test=dunnett A.DAT B.DAT C.DAT --output=out.svg^svg^Bars: M ± m. * p < 0.05, ** p < 0.01, *** p < 0.001: Dunnett's test against A.DAT, p adjusted by Dunnett's method.^Стовпчики: M ± m. * p < 0.05, ** p < 0.01, *** p < 0.001: критерій Даннета, порівняння з «A.DAT»; p скориговано методом Даннета.
0^--plot --means --style=dots --points --error=ci --adjust=holm A.DAT B.DAT C.DAT --output=out.svg^svg^Lines: M with its 95 % CI; dots: the values. * p < 0.05, ** p < 0.01, *** p < 0.001: Welch's t test against A.DAT, p adjusted by Holm's method.^Риски: M і 95 % ДІ; точки: значення. * p < 0.05, ** p < 0.01, *** p < 0.001: t-критерій Велча, порівняння з «A.DAT»; p скориговано методом Голма.
0^--plot A.DAT B.DAT --output=out.svg^svg^Weight, mg Count A.DAT B.DAT^Weight, mg Кількість A.DAT B.DAT
1^--import=hole.csv --output=H.DAT^err^vimo: hole.csv:3: column 1 is empty here, between values^vimo: hole.csv:3: стовпець 1 тут порожній, між значеннями
0^--import=uneven.csv --all --output=out/ --force^err^vimo: wrote out/a.DAT (column 1, 1 value)\nvimo: wrote out/b.DAT (column 2, 3 values)\nvimo: wrote out/c.DAT (column 3, 5 values)^vimo: записано out/a.DAT (стовпець 1, 1 значення)\nvimo: записано out/b.DAT (стовпець 2, 3 значення)\nvimo: записано out/c.DAT (стовпець 3, 5 значень)
1^--import=uneven.csv --all --output=out/^err^vimo: out/a.DAT: exists; --force replaces it\nvimo: out/b.DAT: exists; --force replaces it\nvimo: out/c.DAT: exists; --force replaces it^vimo: out/a.DAT: уже існує; --force замінює його\nvimo: out/b.DAT: уже існує; --force замінює його\nvimo: out/c.DAT: уже існує; --force замінює його
2^--import=hole.csv --output=H.DAT --unit=міліграмів^err^vimo: --unit 'міліграмів' is longer than 9 characters (see vimo --help)^vimo: --unit «міліграмів» довший за 9 символів (див. vimo --help)
1^--print-file=picture.png^err^vimo: picture.png: a PNG picture, not printer bytes; nothing printed^vimo: picture.png: рисунок PNG, а не байти для принтера; нічого не надруковано
0^--print-file=text.prn^err^vimo: wrote PDF (1 page)^vimo: записано PDF (1 сторінка)
TABLE

# The language as GNU programs choose it, from the environment alone.
while IFS='|' read -r environment language; do
  [ -z "$environment" ] && continue
  eval "env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE $environment setsid \"\$VIMO\" --frob" </dev/null 2>err.txt
  case $language in
    en) want="vimo: unrecognized option '--frob' (see vimo --help)" ;;
    uk) want='vimo: невідомий параметр «--frob» (див. vimo --help)' ;;
  esac
  [ "$(cat err.txt)" = "$want" ] || fail "$environment: $(cat err.txt), not in $language"
done <<'TABLE'
LC_ALL=C.UTF-8 LANGUAGE=uk|uk
LANG=C.UTF-8 LANGUAGE=uk:en|uk
LC_MESSAGES=C.UTF-8 LANGUAGE=de:uk|uk
LC_CTYPE=C LC_MESSAGES=C.UTF-8 LANGUAGE=uk|uk
LC_ALL=C.UTF-8|en
LC_ALL=C.UTF-8 LANGUAGE=|en
LC_ALL=C LANGUAGE=uk|en
LANGUAGE=uk|en
LANG=C.UTF-8 LC_MESSAGES=C LANGUAGE=uk|en
LC_ALL=POSIX LANGUAGE=uk|en
LANG=C.utf8 LANGUAGE=uk|uk
LC_ALL=C.UTF-8 LANGUAGE=uk VIMO_LOCALEDIR=/nonexistent|en
TABLE

# --help in each language: every option the English names, every line
# within 80 columns, UTF-8.
in_english "$VIMO" --help >help.en || fail "--help"
in_ukrainian "$VIMO" --help >help.uk || fail "--help in Ukrainian"
options() { grep -o -- '--[a-z][a-z-]*' "$1" | sort -u; }
[ "$(options help.uk)" = "$(options help.en)" ] ||
  fail "the Ukrainian --help names other options: $(diff <(options help.en) <(options help.uk))"
head -1 help.uk | grep -q '^Виклик: vimo ' || fail "the Ukrainian --help begins $(head -1 help.uk)"
for help in help.en help.uk; do
  iconv -f UTF-8 -t UTF-8 "$help" >/dev/null || fail "$help is not UTF-8"
  wide=$(/usr/bin/python3 -c 'import sys; [print(l) for l in open(sys.argv[1], encoding="utf-8").read().split("\n") if len(l) > 80]' "$help")
  [ -z "$wide" ] || fail "$help: lines wider than 80 columns: $wide"
done
pass "messages in English and Ukrainian"
