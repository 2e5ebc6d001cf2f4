# Writes the manual page lumaqi.1 from its template, with the keys section made from the
# README's key table, so the two always list the same keys.
#   cmake -DREADME=... -DTEMPLATE=... -DOUTPUT=... -DRELEASE_DATE=... -DVERSION=... -P ManualPage.cmake

file(STRINGS ${README} readme_lines ENCODING UTF-8)
set(in_table FALSE)
set(LUMAQI_MANUAL_KEYS "")
foreach(line IN LISTS readme_lines)
  if(line STREQUAL "| key | what it does |")
    set(in_table TRUE)
  elseif(in_table AND line MATCHES "^\\|---")
    # the row under the heading
  elseif(in_table AND line MATCHES "^\\| (.+) \\| (.+) \\|$")
    set(keys "${CMAKE_MATCH_1}")
    set(meaning "${CMAKE_MATCH_2}")
    # roff: a backslash is an escape; the README's own marks have plain forms.
    foreach(text keys meaning)
      string(REPLACE "\\" "\\e" ${text} "${${text}}")
      string(REPLACE "`" "" ${text} "${${text}}")
      string(REPLACE "…" "..." ${text} "${${text}}")
      string(REPLACE "–" "-" ${text} "${${text}}")
    endforeach()
    string(APPEND LUMAQI_MANUAL_KEYS ".TP\n.B ${keys}\n${meaning}.\n")
  elseif(in_table)
    break()
  endif()
endforeach()
if(LUMAQI_MANUAL_KEYS STREQUAL "")
  message(FATAL_ERROR "${README} has no key table (a row \"| key | what it does |\" and rows under it)")
endif()
string(STRIP "${LUMAQI_MANUAL_KEYS}" LUMAQI_MANUAL_KEYS)
set(LUMAQI_RELEASE_DATE ${RELEASE_DATE})
set(PROJECT_VERSION ${VERSION})
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
