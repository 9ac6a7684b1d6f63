# The Debian package's version: the project's version marked with the Debian release the package
# is built for, as Debian marks a stable release's own updates: 1.1.0~deb12u1 on Debian 12,
# 1.1.0~deb13u1 on Debian 13. A package depends on its own release's libraries (FFmpeg's
# libavcodec59 on 12, libavcodec61 on 13), so each release needs a package built there. The "~"
# sorts both below a plain 1.1.0 and 13's above 12's, so each upgrades what came before (1.0.0),
# and on a system moved from 12 to 13 the package built for 13 upgrades the one built for 12.
# The release's number is VERSION_ID of /etc/os-release on Debian; Debian testing has none, and
# neither has another system here: their packages get the plain version.
#   QEL_PACKAGE_SUFFIX        "~deb<release>u1", or nothing
#   QEL_PACKAGE_VERSION       the whole version: the package's, its file name's and its
#                             changelog's first entry's (`qel --version` says the plain one)
#   QEL_PACKAGE_DISTRIBUTION  the changelog entry's distribution: the release's code name
#                             (bookworm, trixie), or unstable for an unmarked version
# Read again whenever the file changes: a build folder kept across an upgrade to the next
# release packages for the new one.
set(os_id "")
set(os_version "")
set(os_codename "")
if(EXISTS /etc/os-release)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /etc/os-release)
  file(STRINGS /etc/os-release os_release_lines REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
  foreach(line IN LISTS os_release_lines)
    string(REGEX MATCH "^([A-Z_]+)=\"?([^\"]*)\"?$" _ "${line}")
    if(CMAKE_MATCH_1 STREQUAL "ID")
      set(os_id "${CMAKE_MATCH_2}")
    elseif(CMAKE_MATCH_1 STREQUAL "VERSION_ID")
      set(os_version "${CMAKE_MATCH_2}")
    else()
      set(os_codename "${CMAKE_MATCH_2}")
    endif()
  endforeach()
endif()

if(os_id STREQUAL "debian" AND os_version MATCHES "^[0-9]+$")
  set(QEL_PACKAGE_SUFFIX "~deb${os_version}u1")
  set(QEL_PACKAGE_DISTRIBUTION ${os_codename})
  if(QEL_PACKAGE_DISTRIBUTION STREQUAL "")
    set(QEL_PACKAGE_DISTRIBUTION stable)
  endif()
else()
  set(QEL_PACKAGE_SUFFIX "")
  set(QEL_PACKAGE_DISTRIBUTION unstable)
endif()
set(QEL_PACKAGE_VERSION ${PROJECT_VERSION}${QEL_PACKAGE_SUFFIX})
message(STATUS "Debian package version: ${QEL_PACKAGE_VERSION}")
