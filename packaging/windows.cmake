# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# The Windows ZIP: rq-items.exe (one file, the C++ runtime linked in), its
# Windows readme, the team's translation guide and the licence; with a Qt
# for Windows also the editor and the Qt DLLs and plug-ins windeployqt
# gathers beside it.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/windows/README-windows.txt ${PROJECT_SOURCE_DIR}/docs/TRANSLATING.md
        DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

if(TARGET rq-item-name-edit)
    install(TARGETS rq-item-name-edit RUNTIME DESTINATION .)
    # Runs windeployqt on the installed program (Qt 6.3 and later).
    qt_generate_deploy_app_script(TARGET rq-item-name-edit OUTPUT_SCRIPT rq_deploy_script
        NO_UNSUPPORTED_PLATFORM_ERROR)
    install(SCRIPT ${rq_deploy_script})
    set(CPACK_PACKAGE_NAME rq-item-name-edit)
else()
    set(CPACK_PACKAGE_NAME rq-items)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_VENDOR "The RQ Item Name Edit developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Kept apart: including CPack leaves CPACK_PACKAGE_FILE_NAME naming the sources.
set(RQ_WINDOWS_ZIP ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_FILE_NAME ${RQ_WINDOWS_ZIP})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
include(CPack)
