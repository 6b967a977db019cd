#!/usr/bin/env bash
# Builds the Debian package of vimo (installing what that needs): a Release
# build in build-package with Debian's compiler and linker flags, and cpack -G
# DEB, whose dpkg-shlibdeps finds the run-time dependencies; then lintian
# checks the package, and any error or warning it reports fails the build.
# Prints the path of the .deb (stdout holds nothing else); install it with
#   sudo apt install ./build-package/vimo_1.0_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
vimo_install "${vimo_packages_build[@]}" "${vimo_packages_package[@]}" >&2
# The hardening a Debian package gets: fortified string functions, stack
# protector, read-only relocations, and with bindnow every symbol bound at
# start-up so that the table of them can be made read-only too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
rm -f build-package/vimo_*.deb
# Warnings as errors here too: the optimiser finds some that the test build does not.
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DVIMO_TESTS=OFF -DVIMO_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build build-package -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target vimo vimo_renderer_module vimo_doc vimo_messages >/dev/null
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls "$PWD"/build-package/vimo_*.deb)
# Every picture the installed README links to is in the package beside it.
contents=$(dpkg-deb -c "$deb")
for picture in $(grep -o '](doc/[^)]*\.png)' README.md | sed 's/^](//; s/)$//'); do
  grep -q "/usr/share/doc/vimo/$picture\$" <<<"$contents" || { echo "package.sh: $picture is not in the package" >&2; exit 1; }
done
# The catalogue of every language where the program looks for it.
# (grep -c reads the whole binary: the pipe is never cut short)
[ "$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/vimo | grep -caF /usr/share/locale)" -gt 0 ] ||
  { echo "package.sh: the program does not look for its messages in /usr/share/locale" >&2; exit 1; }
for language in $(grep -v '^#' po/LINGUAS); do
  grep -q "/usr/share/locale/$language/LC_MESSAGES/vimo.mo\$" <<<"$contents" ||
    { echo "package.sh: the $language messages are not in the package" >&2; exit 1; }
done
# The packaged program finds the packaged renderer: a histogram drawn from
# the package unpacked.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
"$unpacked/usr/bin/vimo" --plot doc/example/CONTROL.DAT --output="$unpacked/check.png" >&2 ||
  { echo "package.sh: the packaged program draws no picture" >&2; exit 1; }
# lintian as root says so on stderr; its tags go to stderr with the build's messages.
lintian --info --fail-on error,warning "$deb" >&2
echo "$deb"
