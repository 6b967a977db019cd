#!/usr/bin/env bash
# The figures of --stats and --compare in csv against SciPy and exact
# arithmetic (tests/cli/reference.py, run by Debian's python3).
REFERENCE=$(readlink -f "$(dirname "$0")/reference.py")
source "$(dirname "$0")/lib.sh"
/usr/bin/python3 "$REFERENCE" "$VIMO" || fail "the figures disagree with the reference"
pass reference
