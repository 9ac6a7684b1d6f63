# Run by CPack on the package's staging tree: Debian keeps the programs of section games in
# /usr/games, so the game moves there from its program folder (bin/). The game finds its data by
# a path from its own folder, compiled in for the program folder; it holds from games/ only when
# games/ lies where that folder lies, a folder of the prefix as bin/ is. The package stops here
# rather than ship a game that cannot find its data.
set(staging "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(RELATIVE_PATH data_from_games "${staging}/games" "${staging}/${CPACK_QEL_INSTALL_DATA}")
if(NOT data_from_games STREQUAL CPACK_QEL_INSTALLED_DATA_FOLDER)
  message(FATAL_ERROR "From games/ the game would look for its data in ${CPACK_QEL_INSTALLED_DATA_FOLDER} "
    "(the path compiled in for ${CPACK_QEL_INSTALL_BINDIR}/), but it lies in ${data_from_games}: "
    "configure the package with CMAKE_INSTALL_BINDIR a folder of the prefix, such as bin")
endif()
if(NOT CPACK_QEL_INSTALL_BINDIR STREQUAL "games")
  file(MAKE_DIRECTORY "${staging}/games")
  file(RENAME "${staging}/${CPACK_QEL_INSTALL_BINDIR}/qel" "${staging}/games/qel")
  file(REMOVE_RECURSE "${staging}/${CPACK_QEL_INSTALL_BINDIR}")
endif()
