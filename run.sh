#!/usr/bin/env bash
# Builds vimo (installing what the build needs) and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")"
. tools/deps.sh
vimo_install "${vimo_packages_build[@]}"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVIMO_TESTS=OFF >/dev/null
cmake --build build-release -j"$(nproc)" --target vimo >/dev/null
exec ./build-release/vimo "$@"
