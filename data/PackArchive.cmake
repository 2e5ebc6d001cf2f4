# Packs the default archive:
#   cmake -DUXIV=... -DCONF=... -DARCHIVE=... -DFILES=a;b;... [-DMORE_FILES=LIST] -P PackArchive.cmake
# MORE_FILES names a file that lists further entries, one a line, beside the listed files
# (the translations the data build could draw with the fonts it found).
# The password is read from the settings file and handed to uxiv through its environment,
# so it appears on no command line and in no generated build file.
file(STRINGS ${CONF} lines REGEX "^ArchivePassword=")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${CONF} must hold exactly one line ArchivePassword=...")
endif()
string(REGEX REPLACE "^ArchivePassword=" "" password "${lines}")
set(ENV{LUMAQI_ARCHIVE_PASSWORD} "${password}")
if(MORE_FILES)
  file(STRINGS ${MORE_FILES} more)
  get_filename_component(more_dir ${MORE_FILES} DIRECTORY)
  list(TRANSFORM more PREPEND ${more_dir}/)
  list(APPEND FILES ${more})
endif()
execute_process(
  COMMAND ${UXIV} pack ${ARCHIVE} --title "Lumaqi Player" -- ${FILES}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "uxiv could not pack ${ARCHIVE}")
endif()
