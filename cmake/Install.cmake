# Installing the game: `cmake --install <build> --prefix P` puts
#   P/bin/corvellan
#   P/share/corvellan/{resources,streaming_assets,server}   packaged content, fonts, art
#   P/share/applications/corvellan.desktop, P/share/metainfo/corvellan.metainfo.xml
#   P/share/icons/hicolor/<N>x<N>/apps/corvellan.png
# The game finds its content relative to its executable (beside it in the build tree,
# ../share/corvellan when installed); nothing is written under the prefix at run time.
# `cpack -G DEB` (or `make deb`) packs the same files into a Debian package.
include(GNUInstallDirs)

set(CORVELLAN_SCREENSHOT_URL "https://corvellan.example/screenshots"
    CACHE STRING "Where the metainfo's screenshots (the tour's level.png, finish.png) are published")

install(TARGETS corvellan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(part resources streaming_assets server)
  install(DIRECTORY ${CORVELLAN_CONTENT_DIR}/${part}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/corvellan)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/corvellan.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/corvellan.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/corvellan.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/corvellan.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CORVELLAN_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvellan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Corvellan team <team@corvellan.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual spot-the-differences game")
set(CPACK_PACKAGE_DESCRIPTION
    "Each level shows one picture twice; tap the differences hidden in the bottom view\nbefore the countdown runs out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Dependencies come from the shared libraries the game links (dpkg-shlibdeps), and from
# those it loads when first used, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libsdl2-ttf-2.0-0, libnotify4, libcurl4, libcairo2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
