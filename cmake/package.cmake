# What a distribution package carries beyond the install rules of
# install.cmake: a manual page made from `palomerra --help`, the icon at the
# usual fixed sizes, the AppStream metainfo, the changelog and the copyright
# file; and CPack's Debian generator, which tools/package runs.
set(PALOMERRA_RELEASE_DATE 2026-12-23)
set(PALOMERRA_CHANGELOG_DATE "Wed, 23 Dec 2026 12:00:00 +0000")
set(PALOMERRA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(PALOMERRA_CONTACT "The Palomerra developers <developers@palomerra.example>")

find_program(HELP2MAN help2man REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

set(pkg_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${pkg_out})

# The manual page follows the help text, so the two never disagree.
add_custom_command(
  OUTPUT ${pkg_out}/palomerra.6.gz
  COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=6
          "--name=a one-finger cliff-diving game" --output=${pkg_out}/palomerra.6 $<TARGET_FILE:palomerra>
  COMMAND ${GZIP} -9nf ${pkg_out}/palomerra.6
  DEPENDS palomerra
  COMMENT "Writing the manual page from palomerra --help"
  VERBATIM)

set(icon_files)
foreach(size ${PALOMERRA_ICON_SIZES})
  set(icon ${pkg_out}/icons/${size}x${size}/${PALOMERRA_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg_out}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${CMAKE_SOURCE_DIR}/packaging/${PALOMERRA_APP_ID}.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${PALOMERRA_APP_ID}.svg
    VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${pkg_out}/changelog @ONLY)
add_custom_command(
  OUTPUT ${pkg_out}/changelog.gz
  COMMAND ${GZIP} -9nkf ${pkg_out}/changelog
  DEPENDS ${pkg_out}/changelog ${CMAKE_SOURCE_DIR}/packaging/changelog.in
  VERBATIM)
add_custom_target(palomerra_package_files ALL DEPENDS ${pkg_out}/palomerra.6.gz ${pkg_out}/changelog.gz ${icon_files})

configure_file(${CMAKE_SOURCE_DIR}/packaging/${PALOMERRA_APP_ID}.metainfo.xml.in
               ${pkg_out}/${PALOMERRA_APP_ID}.metainfo.xml @ONLY)

install(FILES ${pkg_out}/palomerra.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${pkg_out}/${PALOMERRA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${pkg_out}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/palomerra)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME palomerra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PALOMERRA_CONTACT})
set(CPACK_PACKAGE_VENDOR "The Palomerra developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-finger cliff-diving game")
set(CPACK_PACKAGE_DESCRIPTION
    "A diver stands on a cliff above the sea: drag to aim, let go to run and\njump, and hold the roll control in the air to flip. The first body part in\nthe water is judged against the level's targets: the dive type, the flips\nand the control of the entry. 101 levels, seven divers and three arenas.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://palomerra.example/)
# The package's dependencies are what the program links, found by
# dpkg-shlibdeps, and the fonts it reads from the system's font folder
# (cmake/install.cmake installs no copies).
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/debian_games.cmake)
include(CPack)

# Under the sanitizers the package would only repeat this test with a slower program.
find_program(XVFB_RUN xvfb-run)
if(BUILD_TESTING AND NOT PALOMERRA_SANITIZE AND XVFB_RUN)
  add_test(NAME package.deb
           COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DWORK=${CMAKE_BINARY_DIR}/package-test -DAPP_ID=${PALOMERRA_APP_ID}
                   -DSCRIPT=${CMAKE_SOURCE_DIR}/examples/first_dive.script -DXVFB_RUN=${XVFB_RUN}
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_package.cmake)
  set_tests_properties(package.deb PROPERTIES TIMEOUT 300 LABELS package)
endif()
