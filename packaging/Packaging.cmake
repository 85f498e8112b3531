# Install layout and the Debian package. Included from the top-level CMakeLists.txt.
#
# The program finds its skin file at <dir of the executable>/../share/quenlar, so the
# program goes to bin/ and its data to share/ under the prefix, whatever the prefix is.

set(_here ${CMAKE_CURRENT_LIST_DIR})
set(_res ${PROJECT_SOURCE_DIR}/res)

# Only system libraries are linked; the installed program needs no search path of its own.
set_target_properties(quenlar PROPERTIES INSTALL_RPATH "")

install(TARGETS quenlar RUNTIME DESTINATION bin)
install(FILES ${_res}/corona.uskn DESTINATION share/quenlar)
install(FILES ${_here}/${QUENLAR_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${_here}/${QUENLAR_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# The licence, in the machine-readable form Debian reads.
install(FILES ${_here}/copyright DESTINATION share/doc/quenlar)
install(FILES ${_res}/icons/quenlar-16.png DESTINATION share/icons/hicolor/16x16/apps RENAME ${QUENLAR_APP_ID}.png)
install(FILES ${_res}/icons/quenlar-32.png DESTINATION share/icons/hicolor/32x32/apps RENAME ${QUENLAR_APP_ID}.png)
install(FILES ${_res}/icons/quenlar.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${QUENLAR_APP_ID}.svg)

set(QUENLAR_PACKAGE_MAINTAINER "Quenlar developers <maintainers@quenlar.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenlar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUENLAR_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "code snippet generator for web and database developers")
set(CPACK_PACKAGE_DESCRIPTION
    "Quenlar writes everyday code snippets: SQL statements, ASP/VB database\n"
    "code, PHP and JSP code for MySQL, and JavaScript/HTML page effects. Pick\n"
    "a command from the menu, fill in the small dialog, and the text appears\n"
    "in the output box, ready to be copied to the clipboard. The program's\n"
    "interface is in Chinese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Depends comes from the shared libraries the program links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt SQL's drivers are plugins, loaded, not linked: SQLite is the schema reader's default.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libqt6sql6-sqlite)
# The dialogs are laid out for a Song/Ming CJK face; a font is no library, so it is named here.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-uming, libqt6sql6-mysql, libqt6sql6-psql")

include(CPack)
