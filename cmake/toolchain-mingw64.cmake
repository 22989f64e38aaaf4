# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT
#
# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model, which std::thread and std::async need), tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RQ_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${RQ_MINGW_TRIPLET}-g++-posix ${RQ_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${RQ_MINGW_TRIPLET}-gcc-posix ${RQ_MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${RQ_MINGW_TRIPLET}-windres REQUIRED)

# Libraries and headers for the target only; programs from the build machine.
# A Qt for Windows named in CMAKE_PREFIX_PATH is a root of its own, and so
# is each prefix in RQ_CROSS_PREFIX: what tools/cross-deps.sh built for
# Windows (libgettextpo), which tools/dev.sh windows names there.
set(RQ_CROSS_PREFIX "" CACHE STRING "Prefixes of libraries cross-built for Windows (tools/cross-deps.sh)")
set(CMAKE_FIND_ROOT_PATH /usr/${RQ_MINGW_TRIPLET} ${RQ_CROSS_PREFIX} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every executable is one file: the C++ runtime, libgcc and winpthreads are
# linked in, so nothing but Windows' own DLLs is needed beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests run the built programs through Wine, quietly, in one prefix of the
# build tree (tests/windows starts and stops its server around the run).
find_program(RQ_WINE NAMES wine wine64)
set(RQ_WINE_ENV "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml=")
if(RQ_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR env ${RQ_WINE_ENV} ${RQ_WINE})
endif()
