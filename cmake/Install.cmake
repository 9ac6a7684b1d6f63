# `cmake --install`: the game in CMAKE_INSTALL_BINDIR (bin/), its data in
# CMAKE_INSTALL_DATADIR/qel (share/qel/, or share/games/qel/ as games are often laid out; the
# game finds it from its own place), and under CMAKE_INSTALL_DATAROOTDIR (share/, where desktops
# look whatever the data folder) a menu entry, icons, AppStream metadata, a manual page, the
# copyright, the changelog and the translation catalogues (CMAKE_INSTALL_LOCALEDIR, share/locale).
# Files the desktop reads are made from packaging/ (and po/) into QEL_DESKTOP_DIR at build time.
include(GNUInstallDirs)

# The AppStream id: reverse-DNS as the desktop's software centres want it. The project has no
# domain of its own yet; example.org is reserved for exactly this and claims nobody's name.
set(QEL_APP_ID org.example.qel)
# The package's maintainer, also the signature of packaging/changelog.in's entries.
set(QEL_MAINTAINER "Qel developers <qel@example.org>" CACHE STRING "Maintainer of the Debian package")

# The changelog's latest entry must be this version: a release updates both. Its first line
# leaves the package's release mark and distribution to the build (cmake/PackageVersion.cmake),
# since one changelog serves the packages of every Debian release.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog.in)
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog.in QEL_CHANGELOG_HEAD LIMIT_COUNT 1)
string(REPLACE "." "\\." QEL_VERSION_PATTERN ${PROJECT_VERSION})
if(NOT QEL_CHANGELOG_HEAD MATCHES "^qel \\(${QEL_VERSION_PATTERN}@QEL_PACKAGE_SUFFIX@\\) @QEL_PACKAGE_DISTRIBUTION@")
  message(FATAL_ERROR "packaging/changelog.in does not begin with "
    "'qel (${PROJECT_VERSION}@QEL_PACKAGE_SUFFIX@) @QEL_PACKAGE_DISTRIBUTION@'")
endif()

# The data folder below the prefix; the manual page and the copyright name it.
set(QEL_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/qel)

configure_file(packaging/qel.metainfo.xml.in ${QEL_DESKTOP_DIR}/qel.metainfo.xml.in @ONLY)
configure_file(packaging/qel.6.in ${QEL_DESKTOP_DIR}/qel.6.in @ONLY)
configure_file(packaging/copyright.in ${QEL_DESKTOP_DIR}/copyright @ONLY)
configure_file(packaging/changelog.in ${QEL_DESKTOP_DIR}/changelog @ONLY)
# The manual's controls come from the game's own controls table, which `qel --help` prints too.
add_executable(qel-manual tools/manual/ManualPage.cpp)
target_link_libraries(qel-manual PRIVATE qelcore)
add_custom_command(OUTPUT ${QEL_DESKTOP_DIR}/qel.6
  COMMAND qel-manual ${QEL_DESKTOP_DIR}/qel.6.in ${QEL_DESKTOP_DIR}/qel.6
  DEPENDS qel-manual ${QEL_DESKTOP_DIR}/qel.6.in COMMENT "Writing the manual page" VERBATIM)

# The menu entry and the metadata carry their translations (Name[de]=..., <name xml:lang="de">)
# from po/'s catalogues: msgfmt reads LINGUAS there and each language's .po. The metadata's
# rules (po/its) translate its name and summary only, and are found by their name so that no
# system's rules for metainfo files stand in for them.
set(QEL_TRANSLATED_DESKTOP_FILES ${QEL_DESKTOP_DIR}/qel.desktop ${QEL_DESKTOP_DIR}/${QEL_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${QEL_DESKTOP_DIR}/qel.desktop
  COMMAND ${QEL_MSGFMT} --desktop --template=${CMAKE_SOURCE_DIR}/packaging/qel.desktop
    -d ${CMAKE_SOURCE_DIR}/po --output-file=${QEL_DESKTOP_DIR}/qel.desktop
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/qel.desktop ${CMAKE_SOURCE_DIR}/po/LINGUAS ${QEL_TRANSLATIONS}
  COMMENT "Translating the menu entry" VERBATIM)
add_custom_command(OUTPUT ${QEL_DESKTOP_DIR}/${QEL_APP_ID}.metainfo.xml
  COMMAND ${CMAKE_COMMAND} -E env GETTEXTDATADIRS=${CMAKE_SOURCE_DIR}/po
    ${QEL_MSGFMT} --xml --language=QelMetaInfo --template=${QEL_DESKTOP_DIR}/qel.metainfo.xml.in
    -d ${CMAKE_SOURCE_DIR}/po --output-file=${QEL_DESKTOP_DIR}/${QEL_APP_ID}.metainfo.xml
  DEPENDS ${QEL_DESKTOP_DIR}/qel.metainfo.xml.in ${CMAKE_SOURCE_DIR}/po/LINGUAS ${QEL_TRANSLATIONS}
    ${CMAKE_SOURCE_DIR}/po/its/qel-metainfo.its ${CMAKE_SOURCE_DIR}/po/its/qel-metainfo.loc
  COMMENT "Translating the AppStream metadata" VERBATIM)
add_custom_target(translated_desktop_files ALL DEPENDS ${QEL_TRANSLATED_DESKTOP_FILES})

# Manual pages and changelogs are installed compressed, with no name or time stamp in the
# gzip header, so that two builds give the same bytes.
set(QEL_COMPRESSED_DOCS)
foreach(pair "${QEL_DESKTOP_DIR}/qel.6|qel.6.gz" "${QEL_DESKTOP_DIR}/changelog|changelog.gz")
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 source)
  list(GET pair 1 compressed)
  add_custom_command(OUTPUT ${QEL_DESKTOP_DIR}/${compressed}
    COMMAND gzip -9n -c ${source} > ${QEL_DESKTOP_DIR}/${compressed}
    DEPENDS ${source} COMMENT "Compressing ${compressed}")
  list(APPEND QEL_COMPRESSED_DOCS ${QEL_DESKTOP_DIR}/${compressed})
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${QEL_COMPRESSED_DOCS})

# Directories get the usual rwxr-xr-x whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The installed game finds its data by this path from its own folder, compiled in. It holds
# for `cmake --install --prefix` anywhere while both folders are relative (as they are unless
# set otherwise); an absolute one pins it to the prefix configured here.
file(RELATIVE_PATH QEL_INSTALLED_DATA_FOLDER ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/qel)
# The translation catalogues go where gettext's are on the system (share/locale), found the same way.
file(RELATIVE_PATH QEL_INSTALLED_LOCALE_FOLDER ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LOCALEDIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/util/DataFolder.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  QEL_INSTALLED_DATA_FOLDER="${QEL_INSTALLED_DATA_FOLDER}" QEL_INSTALLED_LOCALE_FOLDER="${QEL_INSTALLED_LOCALE_FOLDER}")

install(TARGETS qel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QEL_RUN_DIR}/assets ${QEL_RUN_DIR}/Objects DESTINATION ${QEL_INSTALL_DATA})
install(FILES ${QEL_DESKTOP_DIR}/qel.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(DIRECTORY ${QEL_DESKTOP_DIR}/icons DESTINATION ${CMAKE_INSTALL_DATAROOTDIR})
install(FILES ${QEL_DESKTOP_DIR}/${QEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${QEL_DESKTOP_DIR}/qel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(language ${QEL_LANGUAGES})
  install(FILES ${QEL_RUN_DIR}/locale/${language}/LC_MESSAGES/qel.mo
    DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
# share/doc/<package>: the package is qel, whatever the CMake project is called.
install(FILES ${QEL_DESKTOP_DIR}/copyright ${QEL_DESKTOP_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/qel)
