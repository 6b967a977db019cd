#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Sourced by run.sh and test.sh.

# pkg-config finds cairo; cairo draws the printed pages, in DejaVu Sans Mono,
# and the pictures, which libpng (libpng-dev, which cairo's brings too)
# writes as PNG; both in the renderer. FreeType (libfreetype-dev, which
# cairo's brings too) opens the pages' font from its file.
# libcsv: the CSV of the batch commands; Boost.Math: the distributions and
# the quadrature of the tests;
# libxlsxwriter: the spreadsheets of --format=xlsx.
# gettext: msgfmt makes the catalogues of the messages in other languages
# (po/), and the tests check them with xgettext, msgcmp and msgattrib.
vimo_packages_build=(make g++ cmake pkg-config libncurses-dev libcairo2-dev fonts-dejavu-core libcsv-dev
                     libboost-math-dev libxlsxwriter-dev libpng-dev libfreetype-dev gettext)
# poppler-utils: pdftotext and pdftoppm read the printed pages back;
# cups-daemon and cups-client: a private spooler for the printing tests;
# python3-scipy: the reference the batch commands' figures are checked against;
# r-base-core: R itself, the reference of the tests, intervals, quartiles and
# Shapiro-Wilk's figures (tests/cli/r_reference.R), and the reader of the csv2;
# r-cran-multcomp: multcomp's Dunnett comparisons, with R's aov and
# kruskal.test the reference of the tests of many groups (tests/stats/many_groups.R);
# strace: the kill at every step of every writer (tests/faults/);
# python3-openpyxl reads the spreadsheets back.
vimo_packages_test=(libgtest-dev libbenchmark-dev tmux ncurses-base poppler-utils cups-daemon cups-client
                    python3-scipy r-base-core r-cran-multcomp strace python3-openpyxl)
# libFuzzer: clang and its runtime libraries (libclang_rt.fuzzer).
vimo_packages_fuzz=(clang libclang-rt-14-dev)
# bench/run.sh: Google Benchmark, GNU datamash to measure the batch commands
# against, and cups-filters for texttopdf, the peer of --print-file.
vimo_packages_bench=(libbenchmark-dev datamash cups-filters)
# The Debian package: dpkg-dev (dpkg-shlibdeps finds the run-time libraries,
# dpkg-buildflags Debian's hardening flags), file (CPack finds the binaries
# with it) and lintian, which checks the package.
vimo_packages_package=(dpkg-dev file lintian)

vimo_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  echo "${missing[@]}"
}

vimo_install() {
  local missing
  missing=$(vimo_missing "$@")
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  else
    echo "Please install the missing packages first:"
    echo "  apt-get install $missing"
    return 1
  fi
}
