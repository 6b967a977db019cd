#!/usr/bin/env bash
# A whole session on a terminal of type linux (the Linux console: 8 colours, no
# alternate screen).
source "$(dirname "$0")/lib.sh"
TERM_UNDER_TEST=linux
source "$(dirname "$0")/term_session.sh"
