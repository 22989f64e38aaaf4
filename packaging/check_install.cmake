# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
# Installs into a scratch prefix and checks that every file lands where the
# desktop, man, bash-completion and dpkg find it.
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
    ${MANDIR}/man1/rq-item-name-edit.1.gz
    ${MANDIR}/man1/rq-items.1.gz
    ${DOCDIR}/copyright
    ${DOCDIR}/changelog.Debian.gz
    ${DOCDIR}/README-cli.md
    ${DOCDIR}/TRANSLATING.md
    ${BASH_COMPLETION_DIR}/rq-items
    ${ZSH_COMPLETION_DIR}/_rq-items
    ${BINDIR}/rq-items)
foreach(size ${ICON_SIZES})
    list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/rq-item-name-edit.png)
endforeach()
if(WITH_PROGRAM)
    list(APPEND expected ${BINDIR}/rq-item-name-edit)
endif()
foreach(file ${expected})
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

# Each icon is as large as the folder it is in says.
find_program(FILE_TOOL file)
if(FILE_TOOL)
    foreach(size ${ICON_SIZES})
        set(icon ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/rq-item-name-edit.png)
        execute_process(COMMAND ${FILE_TOOL} -b ${icon} OUTPUT_VARIABLE kind)
        if(NOT kind MATCHES "PNG image data, ${size} x ${size},")
            message(FATAL_ERROR "${icon} is not a ${size} x ${size} PNG: ${kind}")
        endif()
    endforeach()
endif()

# Where bash-completion itself says completions go, below the same prefix.
find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
    execute_process(COMMAND ${PKG_CONFIG} --define-variable=prefix=${PREFIX} --define-variable=datadir=${PREFIX}/${DATADIR}
            --variable=completionsdir bash-completion
        OUTPUT_VARIABLE completions_dir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE found)
    if(found EQUAL 0 AND NOT completions_dir STREQUAL "${PREFIX}/${BASH_COMPLETION_DIR}")
        message(FATAL_ERROR "bash-completion looks in ${completions_dir}, not ${PREFIX}/${BASH_COMPLETION_DIR}")
    endif()
endif()
