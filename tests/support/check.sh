# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Sourced by the test scripts: check WHAT GOT WANT prints one ok or FAIL
# line, and a FAIL sets status to 1 (the script ends with "exit $status").

status=0
check() {
    if [ "$2" = "$3" ]; then
        echo "ok   $1"
    else
        echo "FAIL $1: got \"$2\", want \"$3\""
        status=1
    fi
}
