# The Debian package: `cmake --build build --target package` writes
# build/lumaqi_<version>_amd64.deb. It holds what `cmake --install` puts into a prefix, with
# /usr as the prefix: the player, its tools and its data in /usr/lib/lumaqi, the launchers in
# /usr/bin, and the desktop files, the manual page and the README in /usr/share. dpkg-shlibdeps computes the library dependencies from the
# player itself, so they follow whatever Qt and SoundTouch the build machine links; SDL and
# libsndfile, loaded only when audio first plays, are named below.

# Debian's own documentation files, which every install carries too.
set(doc_dir share/doc/lumaqi)
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog_gz}
  # -n keeps the name and time out of the archive, so the package builds reproducibly.
  COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/changelog > ${changelog_gz}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/changelog
  VERBATIM)
add_custom_target(lumaqi_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/copyright ${changelog_gz} ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumaqi)
set(CPACK_PACKAGE_VENDOR Velmoran)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmoran <lumaqi@velmoran.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quran recitation player that colours each word as it is recited")
set(CPACK_PACKAGE_DESCRIPTION
  "Lumaqi Player plays a recitation of Al-Faatihah and of the short surahs
78 to 114 verse by verse, and colours the Arabic words on the page in step
with the voice. It shows the Arabic text right to left in its own Quran font
with an Indonesian translation beside it, recites one verse at a time or on
through the surahs, and offers repeats and pauses for memorizing.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL and libsndfile are loaded when audio first plays, so dpkg-shlibdeps does not see them among
# the player's libraries. Downloading recitations over HTTPS checks certificates against the
# system's store.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsndfile1, ca-certificates")
# The launcher is a shell script; the desktop entry and icons need nothing at run time.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
