# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT

# cmake -DIN=page -DTOOL=rq_manual_options -DOUT=page -P insert_options.cmake
# Replaces the one marker line of IN with what TOOL prints.
execute_process(COMMAND ${TOOL} OUTPUT_VARIABLE options RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} failed (${status})")
endif()
file(READ ${IN} page)
set(marker ".\\\" The OPTIONS section is made from rq-items' command table.\n")
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${IN}: no line \"${marker}\"")
endif()
string(REPLACE "${marker}" "${options}" page "${page}")
file(WRITE ${OUT}.new "${page}")
file(RENAME ${OUT}.new ${OUT})
