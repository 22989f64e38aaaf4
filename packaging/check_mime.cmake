# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
# Builds a private MIME database from our definition alone and checks that
# *.fig images get the SNES type.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/mime/packages)
file(COPY ${MIME_FILE} DESTINATION ${WORK_DIR}/mime/packages)
execute_process(COMMAND ${TOOL} ${WORK_DIR}/mime RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors MATCHES "[Ee]rror|[Ww]arning")
    message(FATAL_ERROR "update-mime-database failed (${result}): ${errors}")
endif()
file(READ ${WORK_DIR}/mime/globs2 globs)
if(NOT globs MATCHES "application/vnd\\.nintendo\\.snes\\.rom:\\*\\.fig")
    message(FATAL_ERROR "*.fig is not an SNES image in:\n${globs}")
endif()
