# The Debian package: `cpack --preset release`, or `cpack -G DEB` in any build folder.

set(QUINTARO_PACKAGE_MAINTAINER "The Quintaro developers <developers@quintaro.invalid>" CACHE STRING
    "Maintainer field of the Debian package")

# Debian keeps a package's licence and history under its own name, whatever the prefix.
set(quintaro_package_docdir ${CMAKE_INSTALL_DATADIR}/doc/quintaro)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${quintaro_package_docdir})
# gzip is found, or found missing, by data/.
if(QUINTARO_GZIP)
    add_custom_command(OUTPUT changelog.gz
        COMMAND ${QUINTARO_GZIP} -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > changelog.gz
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
    add_custom_target(package_changelog ALL DEPENDS changelog.gz)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${quintaro_package_docdir})
else()
    message(STATUS "Package changelog left out: gzip is missing")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quintaro)
set(CPACK_PACKAGE_VENDOR "The Quintaro developers")
set(CPACK_PACKAGE_CONTACT "${QUINTARO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice game for one player")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION "Quintaro is a dice game for one player, played in one small window. Each
turn you spin five dice up to three times, holding the dice you want to keep
between spins, and then enter the result in one of thirteen scoring
categories. The ten best results are kept in a high-score table.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so dpkg-shlibdeps cannot see them: the window's font and the SVG icon loader.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libqt6svg6")
# Qt's own German texts for the standard buttons.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
