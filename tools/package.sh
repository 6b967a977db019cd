#!/usr/bin/env bash
# Builds the Debian package of vimo (installing what that needs): a Release
# build in build-package and cpack -G DEB, whose dpkg-shlibdeps finds the
# run-time dependencies. Prints the path of the .deb; install it with
#   sudo apt install ./build-package/vimo_1.0_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
# dpkg-shlibdeps (dpkg-dev) finds the run-time dependencies; CPack needs file(1) for it.
vimo_install "${vimo_packages_build[@]}" dpkg-dev file >&2  # stdout: only the path of the .deb
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DVIMO_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-package -j"$(nproc)" --target vimo >/dev/null
(cd build-package && cpack -G DEB >/dev/null)
ls "$PWD"/build-package/vimo_*.deb
