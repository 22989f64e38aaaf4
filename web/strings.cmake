# SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
# SPDX-License-Identifier: MIT

# cmake -DOUT=strings.js -DSOURCES="en=a.txt;es=b.txt" -P strings.cmake
# The desktop's string tables ("ID=text" lines) as one script for the page:
# RQ_STRINGS.en["108"] is "&Katana".
set(script "// Made from res/strings at build time.\nconst RQ_STRINGS = {\n")
foreach(pair IN LISTS SOURCES)
    string(REGEX MATCH "^([a-z]+)=(.*)$" _ "${pair}")
    set(language ${CMAKE_MATCH_1})
    file(STRINGS "${CMAKE_MATCH_2}" lines ENCODING UTF-8)
    string(APPEND script "  ${language}: {\n")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([0-9]+)=(.*)$")
            set(id ${CMAKE_MATCH_1})
            set(value "${CMAKE_MATCH_2}")
            string(REPLACE "\\" "\\\\" value "${value}")
            string(REPLACE "\"" "\\\"" value "${value}")
            string(APPEND script "    \"${id}\": \"${value}\",\n")
        endif()
    endforeach()
    string(APPEND script "  },\n")
endforeach()
string(APPEND script "};\n")
file(WRITE "${OUT}" "${script}")
