# The installed layout of a Linux game, a desktop entry, icons, AppStream metadata and manual pages;
# and a Debian package with its dependencies read off the linked libraries.
#
# Two layouts, chosen when installing: into /usr (the Debian package, or a distribution's install)
# the games layout of Debian's policy, programs in games/ and content in share/games/quarantine-merge;
# into any other prefix (`cmake --install build --prefix ~/.local`) programs in bin/ and content in
# share/quarantine-merge. The game finds its content from its own location in either.
# QM_GAMES_LAYOUT=ON or OFF forces one.
include(GNUInstallDirs)

set(QM_GAMES_LAYOUT AUTO CACHE STRING "Debian's games layout: AUTO (when installing into /usr), ON or OFF")
set_property(CACHE QM_GAMES_LAYOUT PROPERTY STRINGS AUTO ON OFF)
set(QM_APP_ID net.quarantinemerge.game)

# Decided in the install script, where the prefix is known (CPack installs into /usr under a staging
# DESTDIR; a plain install into whatever --prefix says).
install(CODE "
  set(QM_GAMES_LAYOUT \"${QM_GAMES_LAYOUT}\")
  if(QM_GAMES_LAYOUT STREQUAL \"AUTO\")
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(QM_GAMES_LAYOUT ON)
    else()
      set(QM_GAMES_LAYOUT OFF)
    endif()
  endif()
  if(QM_GAMES_LAYOUT)
    set(QM_GAME_BINDIR games)
    set(QM_GAME_DATADIR \"${CMAKE_INSTALL_DATADIR}/games/quarantine-merge\")
  else()
    set(QM_GAME_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(QM_GAME_DATADIR \"${CMAKE_INSTALL_DATADIR}/quarantine-merge\")
  endif()
")
install(TARGETS qm RUNTIME DESTINATION "\${QM_GAME_BINDIR}")
if(TARGET qm-tool)
  install(TARGETS qm-tool RUNTIME DESTINATION "\${QM_GAME_BINDIR}")
endif()
# Data files are 0644 like every file a package ships; the per-user files the game writes are 0600.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION "\${QM_GAME_DATADIR}"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The desktop entry and the AppStream file carry the game's seven languages, taken from the same
# translation tables as the game's texts by gettext's msgfmt. msgfmt names tables by language
# ("de"), the game by locale ("de-DE"): a folder of copies under the tables' gettext names bridges them.
find_program(QM_MSGFMT msgfmt REQUIRED)
set(QM_PO_DIR ${PROJECT_BINARY_DIR}/packaging/po)
set(QM_LINGUAS de=de-DE es=es-ES fr=fr-FR pt=pt-PT ru=ru-RU zh_CN=zh-CN)
set(QM_PO_COPIES)
set(QM_LINGUAS_TEXT "")
foreach(pair ${QM_LINGUAS})
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 lang)
  list(GET pair 1 code)
  string(APPEND QM_LINGUAS_TEXT "${lang}\n")
  add_custom_command(OUTPUT ${QM_PO_DIR}/${lang}.po
                     COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/locales/${code}.po ${QM_PO_DIR}/${lang}.po
                     DEPENDS ${PROJECT_SOURCE_DIR}/assets/locales/${code}.po VERBATIM)
  list(APPEND QM_PO_COPIES ${QM_PO_DIR}/${lang}.po)
endforeach()
file(WRITE ${QM_PO_DIR}/LINGUAS "${QM_LINGUAS_TEXT}")

# The metainfo's releases are the changelog's entries, newest first.
file(READ ${PROJECT_SOURCE_DIR}/changelog QM_CHANGELOG)
string(REGEX MATCHALL "quarantine-merge \\([^)]+\\)[^\n]*\n|\n -- [^\n]*" QM_CHANGELOG_LINES "${QM_CHANGELOG}")
set(QM_RELEASES "")
set(QM_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(QM_CHANGELOG_VERSIONS)
foreach(line ${QM_CHANGELOG_LINES})
  if(line MATCHES "^quarantine-merge \\(([^)]+)\\)")
    set(version ${CMAKE_MATCH_1})
    list(APPEND QM_CHANGELOG_VERSIONS ${version})
  elseif(line MATCHES ", ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    list(FIND QM_MONTHS ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
    if(month LESS 10)
      set(month "0${month}")
    endif()
    string(APPEND QM_RELEASES "    <release version=\"${version}\" date=\"${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1}\"/>\n")
  endif()
endforeach()
string(STRIP "${QM_RELEASES}" QM_RELEASES)
string(PREPEND QM_RELEASES "    ")
list(GET QM_CHANGELOG_VERSIONS 0 QM_CHANGELOG_TOP)
if(NOT QM_CHANGELOG_TOP STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "changelog: the newest entry is ${QM_CHANGELOG_TOP}, the project is ${PROJECT_VERSION}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/changelog)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${QM_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${QM_APP_ID}.metainfo.xml.in @ONLY)

set(QM_DESKTOP ${PROJECT_BINARY_DIR}/packaging/quarantine-merge.desktop)
set(QM_METAINFO ${PROJECT_BINARY_DIR}/packaging/${QM_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${QM_DESKTOP}
                   COMMAND ${QM_MSGFMT} --desktop -d ${QM_PO_DIR}
                           --template ${PROJECT_SOURCE_DIR}/packaging/quarantine-merge.desktop.in -o ${QM_DESKTOP}
                   DEPENDS ${PROJECT_SOURCE_DIR}/packaging/quarantine-merge.desktop.in ${QM_PO_COPIES} VERBATIM)
add_custom_command(OUTPUT ${QM_METAINFO}
                   COMMAND ${QM_MSGFMT} --xml -d ${QM_PO_DIR}
                           --template ${PROJECT_BINARY_DIR}/packaging/${QM_APP_ID}.metainfo.xml.in -o ${QM_METAINFO}
                   DEPENDS ${PROJECT_BINARY_DIR}/packaging/${QM_APP_ID}.metainfo.xml.in ${QM_PO_COPIES} VERBATIM)

# Manual pages and the changelog go compressed, as Debian keeps them (-n: no time stamp, so the
# package is reproducible).
find_program(QM_GZIP gzip REQUIRED)
set(QM_DOC_FILES)
foreach(page qm qm-tool)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${page}.6.gz
                     COMMAND ${QM_GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/man/${page}.6 > ${PROJECT_BINARY_DIR}/packaging/${page}.6.gz
                     DEPENDS ${PROJECT_SOURCE_DIR}/packaging/man/${page}.6)
  list(APPEND QM_DOC_FILES ${PROJECT_BINARY_DIR}/packaging/${page}.6.gz)
endforeach()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
                   COMMAND ${QM_GZIP} -9nc ${PROJECT_SOURCE_DIR}/changelog > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
                   DEPENDS ${PROJECT_SOURCE_DIR}/changelog)
add_custom_target(qm_packaging ALL DEPENDS ${QM_DESKTOP} ${QM_METAINFO} ${QM_DOC_FILES}
                                           ${PROJECT_BINARY_DIR}/packaging/changelog.gz)

install(FILES ${QM_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QM_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/quarantine-merge-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quarantine-merge.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/quarantine-merge.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${QM_DOC_FILES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarantine-merge)

set(CPACK_PACKAGE_NAME quarantine-merge)
set(CPACK_PACKAGE_VENDOR "Quarantine Merge developers")
set(CPACK_PACKAGE_CONTACT "Quarantine Merge developers <dev@quarantinemerge.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wall-defence game with towers that merge")
set(CPACK_PACKAGE_DESCRIPTION "Hold a walled base against waves of zombies. Towers behind the
wall shoot while they hold ammunition, workers carry ammunition from the
crafter to the towers and repair material to the wall, and two towers of the
same level merge into one of the next. Coins and gems buy permanent upgrades,
base expansions and powerups; quests and a daily calendar add rewards. The
game plays offline, in seven languages.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quarantinemerge.net/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the linker cannot see them: the fonts the texts are drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-dejavu-core, fonts-wqy-microhei")
include(CPack)
