#!/usr/bin/env bash
# A whole session on a terminal of type xterm-256color.
source "$(dirname "$0")/lib.sh"
TERM_UNDER_TEST=xterm-256color
source "$(dirname "$0")/term_session.sh"
