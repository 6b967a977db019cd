#!/usr/bin/env bash
# Builds vimo (installing what the build needs) and starts it in this terminal.
# The program works in the directory run.sh was started from: its data files,
# reports and the printer file LPT1 are there.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")" && pwd)
. "$source_dir/tools/deps.sh"
vimo_install "${vimo_packages_build[@]}"
cmake -S "$source_dir" -B "$source_dir/build-release" -DCMAKE_BUILD_TYPE=Release -DVIMO_TESTS=OFF >/dev/null
cmake --build "$source_dir/build-release" -j"$(nproc)" --target vimo >/dev/null
exec "$source_dir/build-release/vimo" "$@"
