# shellcheck shell=bash
# What the command-line tests share, beyond ../lib.sh: they work in the work
# directory, and the commands run without a terminal.
# shellcheck source=../lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
cd "$WORK" || exit 1
