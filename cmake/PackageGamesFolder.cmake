# Run by CPack on the package's staging tree: Debian keeps the programs of section games in
# /usr/games, so the game moves there from usr/bin. It still finds its data, ../share/qel.
set(staging "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${staging}/games")
file(RENAME "${staging}/bin/qel" "${staging}/games/qel")
file(REMOVE_RECURSE "${staging}/bin")
