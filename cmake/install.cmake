# `cmake --install` puts the program in <prefix>/bin, its assets where the
# program looks for them (<prefix>/share/palomerra/assets, beside ../share),
# and a desktop entry with its icon where desktops find them. DejaVu stays
# behind: the installed program reads the system's copies
# (PALOMERRA_SYSTEM_FONTS, from Debian's fonts-dejavu-core, which the package
# depends on). The Japanese and Chinese faces, cut down to the catalogues'
# characters (tools/cjk-fonts), go with the assets (docs/packaging.md).
include(GNUInstallDirs)

set(PALOMERRA_APP_ID org.palomerra.clifftide)

install(TARGETS palomerra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/palomerra/assets
        REGEX "/fonts/(DejaVu[^/]*|LICENSE)$" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PALOMERRA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${PALOMERRA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The install test: installs into a private prefix and starts the installed
# program there, headless, so a missing asset or rule shows up in the test run.
if(BUILD_TESTING)
  add_test(NAME install.layout
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-test
                   -DAPP_ID=${PALOMERRA_APP_ID} -DDATADIR=${CMAKE_INSTALL_DATADIR} -DBINDIR=${CMAKE_INSTALL_BINDIR}
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_install.cmake)
  set_tests_properties(install.layout PROPERTIES TIMEOUT 120)
endif()
