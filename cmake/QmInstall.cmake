# The installed layout of a Linux game: the programs in bin/, the content in share/quarantine-merge/
# (found from the program's own location), a desktop entry, icons and AppStream metadata; and a
# Debian package with its dependencies read off the linked libraries.
include(GNUInstallDirs)

set(QM_APP_ID net.quarantinemerge.game)
install(TARGETS qm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET qm-tool)
  install(TARGETS qm-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quarantine-merge)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/quarantine-merge.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${QM_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/quarantine-merge-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quarantine-merge.png)
endforeach()

set(CPACK_PACKAGE_NAME quarantine-merge)
set(CPACK_PACKAGE_VENDOR "Quarantine Merge developers")
set(CPACK_PACKAGE_CONTACT "Quarantine Merge developers <dev@quarantinemerge.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wall-defence game: hold a walled base against waves of zombies")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the linker cannot see them: the fonts the texts are drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-dejavu-core, fonts-wqy-microhei")
include(CPack)
