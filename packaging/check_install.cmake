# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
# Installs into a scratch prefix and checks that every file lands where the
# desktop finds it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
    ${DATADIR}/applications/${APP_ID}.desktop
    ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
    ${DATADIR}/mime/packages/rq-item-name-edit.xml
    ${DATADIR}/icons/hicolor/16x16/apps/rq-item-name-edit.png
    ${DATADIR}/icons/hicolor/32x32/apps/rq-item-name-edit.png)
if(WITH_PROGRAM)
    list(APPEND expected ${BINDIR}/rq-item-name-edit)
endif()
foreach(file ${expected})
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
