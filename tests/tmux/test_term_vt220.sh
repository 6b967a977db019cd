#!/usr/bin/env bash
# A whole session on a terminal of type vt220, which has no colours: the
# highlight must be shown in reverse video.
source "$(dirname "$0")/lib.sh"
TERM_UNDER_TEST=vt220
source "$(dirname "$0")/term_session.sh"
