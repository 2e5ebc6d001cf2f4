# Default content, part two: pictures, skin, language texts, the demo recitation, the
# archive Lumaqi.uxiv and its settings file Lumaqi.conf. Included from data/CMakeLists.txt
# after the text-and-font part, whose entries (and words.tsv) it packs and reads.

find_package(Qt6 REQUIRED COMPONENTS Gui)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUMAQI_SNDFILE REQUIRED IMPORTED_TARGET sndfile)

# LUMAQI_CONTENT_DIR (the archive's entries) and LUMAQI_PYTHON come from data/CMakeLists.txt.
set(LUMAQI_PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin)
file(MAKE_DIRECTORY ${LUMAQI_CONTENT_DIR} ${LUMAQI_PROGRAM_DIR})

find_file(LUMAQI_AMIRI_BOLD_FONT Amiri-Bold.ttf
  PATHS /usr/share/fonts/opentype/fonts-hosny-amiri /usr/share/fonts/truetype/fonts-hosny-amiri
  REQUIRED DOC "Amiri Bold (fonts-hosny-amiri), for the surah title pictures")
find_file(LUMAQI_DEJAVU_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu
  REQUIRED DOC "DejaVu Sans (fonts-dejavu-core), for Latin text on the pictures")
find_file(LUMAQI_DEJAVU_BOLD_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu
  REQUIRED DOC "DejaVu Sans Bold (fonts-dejavu-core)")

# A number written with three digits, as the entry and file names use it: 7 -> 007.
function(lumaqi_three_digits out n)
  string(LENGTH "${n}" digits)
  math(EXPR missing "3 - ${digits}")
  string(REPEAT "0" ${missing} zeros)
  set(${out} "${zeros}${n}" PARENT_SCOPE)
endfunction()

# The surahs the player carries: 001, 078 .. 114.
set(lumaqi_carried_surahs 001)
foreach(n RANGE 78 114)
  lumaqi_three_digits(name ${n})
  list(APPEND lumaqi_carried_surahs ${name})
endforeach()

# --- Pictures --------------------------------------------------------------------------
add_executable(lumaqi-pictures
  pictures/main.cpp pictures/Backgrounds.cpp pictures/BmpWriter.cpp pictures/Captions.cpp
  pictures/Glyphs.cpp pictures/Ornament.cpp pictures/PictureFonts.cpp)
target_include_directories(lumaqi-pictures PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(lumaqi-pictures PRIVATE Qt6::Gui)
set_target_properties(lumaqi-pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/data/tools)

set(lumaqi_archive_pictures
  Background.jpg BgQuran.jpg BgTranslate.jpg Window.jpg Board.jpg
  JumlahAyat.bmp SuratKe.bmp JumlahAyat-en.bmp SuratKe-en.bmp MainClose.bmp Close.bmp
  Play.bmp Pause.bmp Stop.bmp Quran.bmp Translate.bmp PlayMultiple.bmp PlaySingle.bmp)
foreach(surah ${lumaqi_carried_surahs})
  list(APPEND lumaqi_archive_pictures ${surah}.jpg)
endforeach()
foreach(n RANGE 1 114)
  lumaqi_three_digits(name ${n})
  list(APPEND lumaqi_archive_pictures No${name}.bmp)
endforeach()
list(TRANSFORM lumaqi_archive_pictures PREPEND ${LUMAQI_CONTENT_DIR}/ OUTPUT_VARIABLE lumaqi_picture_files)

add_custom_command(
  OUTPUT ${lumaqi_picture_files} ${LUMAQI_CONTENT_DIR}/Credits.png ${LUMAQI_CONTENT_DIR}/Credits-en.png
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:lumaqi-pictures> ${LUMAQI_CONTENT_DIR}
          --arabic-font ${LUMAQI_AMIRI_BOLD_FONT}
          --latin-font ${LUMAQI_DEJAVU_FONT} --latin-bold-font ${LUMAQI_DEJAVU_BOLD_FONT}
  DEPENDS lumaqi-pictures
  COMMENT "Drawing the default pictures"
  VERBATIM)

# --- Skin and language texts (Windows-1252, CR LF) -------------------------------------
set(lumaqi_make_qtx ${CMAKE_CURRENT_SOURCE_DIR}/skin/make_qtx.py)
foreach(list_file skin/Skin language/Language language/Language-en)
  get_filename_component(list_name ${list_file} NAME)
  add_custom_command(
    OUTPUT ${LUMAQI_CONTENT_DIR}/${list_name}.qtx
    COMMAND ${LUMAQI_PYTHON} ${lumaqi_make_qtx}
            ${CMAKE_CURRENT_SOURCE_DIR}/${list_file}.qtx.in ${LUMAQI_CONTENT_DIR}/${list_name}.qtx
    DEPENDS ${lumaqi_make_qtx} ${CMAKE_CURRENT_SOURCE_DIR}/${list_file}.qtx.in
    COMMENT "Writing ${list_name}.qtx"
    VERBATIM)
endforeach()

# --- Demo recitation: soft tones per word group, and the segment table ------------------
# MP3 through libsndfile's LAME encoder; its decoder honours the encoder delay and padding
# recorded in the file, so the positions in Segment.qtx hold exactly after decoding.
add_executable(lumaqi-recitation
  recitation/main.cpp recitation/RecitationPlan.cpp recitation/ToneTrack.cpp)
target_include_directories(lumaqi-recitation PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(lumaqi-recitation PRIVATE PkgConfig::LUMAQI_SNDFILE)
set_target_properties(lumaqi-recitation PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/data/tools)

list(TRANSFORM lumaqi_carried_surahs PREPEND ${LUMAQI_PROGRAM_DIR}/audio/ OUTPUT_VARIABLE lumaqi_audio_files)
list(TRANSFORM lumaqi_audio_files APPEND .mp3)
add_custom_command(
  OUTPUT ${lumaqi_audio_files} ${LUMAQI_CONTENT_DIR}/Segment.qtx
  COMMAND $<TARGET_FILE:lumaqi-recitation> ${LUMAQI_CONTENT_DIR}/words.tsv ${LUMAQI_PROGRAM_DIR}
          ${LUMAQI_CONTENT_DIR}/Segment.qtx mp3
  DEPENDS lumaqi-recitation ${LUMAQI_CONTENT_DIR}/words.tsv
  COMMENT "Synthesizing the demo recitation"
  VERBATIM)

# --- The archive and its settings -------------------------------------------------------
# The password never lives in the sources: set LUMAQI_ARCHIVE_PASSWORD, or leave it empty
# and this build tree draws 13 random lowercase letters once and keeps them.
set(LUMAQI_ARCHIVE_PASSWORD "" CACHE STRING
  "Password of the default archive; empty: a random one drawn once for this build tree")
if(LUMAQI_ARCHIVE_PASSWORD STREQUAL "")
  if(NOT LUMAQI_ARCHIVE_PASSWORD_DRAWN)
    string(RANDOM LENGTH 13 ALPHABET abcdefghijklmnopqrstuvwxyz drawn)
    set(LUMAQI_ARCHIVE_PASSWORD_DRAWN ${drawn} CACHE INTERNAL "Archive password drawn for this build tree")
  endif()
  set(LUMAQI_ARCHIVE_PASSWORD_IN_USE ${LUMAQI_ARCHIVE_PASSWORD_DRAWN})
else()
  set(LUMAQI_ARCHIVE_PASSWORD_IN_USE ${LUMAQI_ARCHIVE_PASSWORD})
endif()
if(NOT LUMAQI_ARCHIVE_PASSWORD_IN_USE MATCHES "^[!-~]+$")
  message(FATAL_ERROR "LUMAQI_ARCHIVE_PASSWORD must be printable ASCII without blanks")
endif()
# Rewritten only when the password changes, so the archive is packed again only then.
configure_file(Lumaqi.conf.in ${LUMAQI_PROGRAM_DIR}/Lumaqi.conf @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE)

set(lumaqi_text_entries Quran.qtx Uthmani.qtx Translation.qtx Tafseer.qtx Description.qtx Surat.qtx SuratTrans.qtx Quran.frs
    Surat-en.qtx Transliteration.qtx Tajweed.qtx)
set(lumaqi_archive_entries ${lumaqi_text_entries} Language.qtx Language-en.qtx Skin.qtx Segment.qtx
    ${lumaqi_archive_pictures})
list(TRANSFORM lumaqi_archive_entries PREPEND ${LUMAQI_CONTENT_DIR}/ OUTPUT_VARIABLE lumaqi_archive_files)

add_custom_command(
  OUTPUT ${LUMAQI_PROGRAM_DIR}/Lumaqi.uxiv
  COMMAND ${CMAKE_COMMAND} -DUXIV=$<TARGET_FILE:uxiv> -DCONF=${LUMAQI_PROGRAM_DIR}/Lumaqi.conf
          -DARCHIVE=${LUMAQI_PROGRAM_DIR}/Lumaqi.uxiv "-DFILES=${lumaqi_archive_files}"
          -DMORE_FILES=${LUMAQI_CONTENT_DIR}/Translations.lst
          -P ${CMAKE_CURRENT_SOURCE_DIR}/PackArchive.cmake
  DEPENDS uxiv ${lumaqi_archive_files} ${LUMAQI_CONTENT_DIR}/Translations.lst ${LUMAQI_PROGRAM_DIR}/Lumaqi.conf
          ${CMAKE_CURRENT_SOURCE_DIR}/PackArchive.cmake
  WORKING_DIRECTORY ${LUMAQI_CONTENT_DIR}
  COMMENT "Packing Lumaqi.uxiv"
  VERBATIM)

add_custom_target(lumaqi_data_content ALL
  DEPENDS ${LUMAQI_PROGRAM_DIR}/Lumaqi.uxiv ${lumaqi_audio_files} ${LUMAQI_CONTENT_DIR}/Credits.png
  ${LUMAQI_CONTENT_DIR}/Credits-en.png)

# Installed beside the player in lib/lumaqi (packaging/CMakeLists.txt). Lumaqi.conf must be
# readable by every user who runs an installed player, unlike the build tree's private copy.
install(FILES ${LUMAQI_PROGRAM_DIR}/Lumaqi.uxiv ${LUMAQI_PROGRAM_DIR}/Velmoran-Quran-OFL.txt
              ${LUMAQI_PROGRAM_DIR}/Lumaqi.conf DESTINATION lib/lumaqi)
install(FILES ${lumaqi_audio_files} DESTINATION lib/lumaqi/audio)
