# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# rq_windows_resource(<out-var> NAME <program> DESCRIPTION <text> [ICON <file.ico>])
# configures res/program.rc.in for one Windows program (version record,
# optional icon) and stores the script's path in <out-var>; windres
# compiles it with the program's sources.
# The version text is major.minor with two minor digits: "1.00".
function(rq_windows_resource out_var)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;DESCRIPTION;ICON" "")
    string(REGEX REPLACE "/$" "" RQ_RC_HOMEPAGE "${RQ_HOMEPAGE_URL}")
    if(PROJECT_VERSION_MINOR LESS 10)
        set(RQ_RC_MINOR_TEXT "0${PROJECT_VERSION_MINOR}")
    else()
        set(RQ_RC_MINOR_TEXT "${PROJECT_VERSION_MINOR}")
    endif()
    set(RQ_RC_NAME "${arg_NAME}")
    set(RQ_RC_DESCRIPTION "${arg_DESCRIPTION}")
    if(arg_ICON)
        set(RQ_RC_ICON "1 ICON \"${arg_ICON}\"")
    else()
        set(RQ_RC_ICON "")
    endif()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/res/program.rc.in ${script} @ONLY)
    set(${out_var} ${script} PARENT_SCOPE)
endfunction()
