#!/usr/bin/env bash
# A whole session on a terminal of type screen-256color.
source "$(dirname "$0")/lib.sh"
TERM_UNDER_TEST=screen-256color
source "$(dirname "$0")/term_session.sh"
