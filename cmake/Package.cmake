# `make package`: a Debian package of what cmake/Install.cmake installs, laid out under /usr.
# Its run-time dependencies are found by dpkg-shlibdeps from the libraries the game links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The version with its Debian release mark (cmake/PackageVersion.cmake), in the control file
# and the file name.
set(CPACK_DEBIAN_PACKAGE_VERSION ${QEL_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT "${QEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fly a spaceship past drifting meteors and save the cats")
set(CPACK_PACKAGE_DESCRIPTION
  "Qel is a small single-player 3-D action game. The ship is pulled through a
textured tube in space past twenty drifting meteors; steer around them with
the keyboard and the mouse, keep your five lives, reach the far end and save
the cats trapped on the billboard.

It needs OpenGL 4.3 and plays with sound through OpenAL.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# On Wayland desktops without server-side decorations (GNOME) GLFW draws the title bar through a
# libdecor plugin; Debian 12 has only the cairo one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libdecor-0-plugin-1-gtk | libdecor-0-plugin-1-cairo")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The script that moves the game to games/ learns the install's layout from these.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageGamesFolder.cmake)
set(CPACK_QEL_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_QEL_INSTALL_DATA ${QEL_INSTALL_DATA})
set(CPACK_QEL_INSTALLED_DATA_FOLDER ${QEL_INSTALLED_DATA_FOLDER})
# Debian's own compression for binary packages.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
