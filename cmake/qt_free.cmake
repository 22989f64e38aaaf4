# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT

# rq_require_qt_free(TARGET...)
# Fails the configuration when one of the targets links a Qt target, directly
# or through anything it links. Called once every directory has been read, so
# a link added anywhere in the tree is seen.
function(rq_require_qt_free)
    foreach(root IN LISTS ARGN)
        set(pending ${root})
        set(seen "")
        while(pending)
            list(POP_FRONT pending target)
            list(APPEND seen ${target})
            set(links "")
            get_target_property(own ${target} LINK_LIBRARIES)
            if(own)
                list(APPEND links ${own})
            endif()
            get_target_property(exported ${target} INTERFACE_LINK_LIBRARIES)
            if(exported)
                list(APPEND links ${exported})
            endif()
            foreach(link IN LISTS links)
                # $<LINK_ONLY:X> and similar wrappers name X; "::@(...)" marks
                # a link made from another directory and names nothing.
                string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" link "${link}")
                if(link MATCHES "^::@" OR link STREQUAL "")
                    continue()
                endif()
                if(link MATCHES "(^|/|lib)Qt[0-9]*(::|[A-Z])")
                    if(target STREQUAL root)
                        message(FATAL_ERROR "${root} links ${link}; the core must stay free of Qt")
                    else()
                        message(FATAL_ERROR "${root} links ${link} through ${target}; the core must stay free of Qt")
                    endif()
                endif()
                if(TARGET ${link} AND NOT link IN_LIST seen AND NOT link IN_LIST pending)
                    list(APPEND pending ${link})
                endif()
            endforeach()
        endwhile()
    endforeach()
endfunction()
