# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Makes the ZIP with CPack into WORK_DIR, checks that it holds exactly the
# program, the Windows readme, TRANSLATING.md and the licence, and runs the
# program from the unpacked folder, where no DLL of the build machine can
# help it.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/unpacked)
execute_process(COMMAND ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/${ZIP_NAME})
    message(FATAL_ERROR "cpack did not make ${ZIP_NAME}:\n${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${WORK_DIR}/${ZIP_NAME} OUTPUT_VARIABLE listing
    RESULT_VARIABLE status)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "/$")
list(SORT entries)
get_filename_component(top ${ZIP_NAME} NAME_WLE)
set(expected ${top}/LICENSE.txt ${top}/README-windows.txt ${top}/TRANSLATING.md ${top}/rq-items.exe)
if(NOT entries STREQUAL expected)
    message(FATAL_ERROR "${ZIP_NAME} holds\n  ${entries}\nand should hold\n  ${expected}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${WORK_DIR}/${ZIP_NAME} WORKING_DIRECTORY ${WORK_DIR}/unpacked)
# The readme is the Windows one: no path of a Linux build tree in it.
file(READ ${WORK_DIR}/unpacked/${top}/README-windows.txt readme)
if(readme MATCHES "build/default|\\./build/|/usr/")
    message(FATAL_ERROR "README-windows.txt in ${ZIP_NAME} names a Linux path: ${CMAKE_MATCH_0}")
endif()
execute_process(COMMAND ${EMULATOR} ${WORK_DIR}/unpacked/${top}/rq-items.exe --version
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "${VERSION}")
    message(FATAL_ERROR "the unpacked rq-items.exe --version said (status ${status}):\n${out}")
endif()
message(STATUS "${ZIP_NAME}: ${entries}; rq-items.exe runs: ${out}")
