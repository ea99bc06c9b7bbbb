# The package test: packs the build with CPack's Debian generator, unpacks the
# package into a scratch root, checks that it carries the cooked pictures and
# sounds, of the fonts only the Japanese and Chinese faces (it depends on
# fonts-dejavu-core for DejaVu) and no vector-graphics
# library, checks it as lintian, appstreamcli and desktop-file-validate do,
# plays an example script with the unpacked program (assets from its own
# prefix, fonts from the host's fonts-dejavu-core, progress in the user's data
# folder) and starts the desktop entry's command in a window on a virtual
# display.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/xdg ${WORK}/home)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " what "${ARGN}")
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

run(${CPACK} -G DEB -B ${WORK}/out --config ${BUILD_DIR}/CPackConfig.cmake)
file(GLOB deb ${WORK}/out/palomerra_*_amd64.deb)
if(NOT deb)
  message(FATAL_ERROR "cpack wrote no palomerra_<version>_amd64.deb into ${WORK}/out")
endif()
run(dpkg-deb -x ${deb} ${WORK}/root)
run(dpkg-deb -f ${deb} Depends)
if(NOT run_output MATCHES "libsdl2-2.0-0" OR NOT run_output MATCHES "libsqlite3-0")
  message(FATAL_ERROR "the package's dependencies miss the program's libraries: ${run_output}")
endif()
# The fonts are Debian's, not copies in the package.
if(NOT run_output MATCHES "(^|, )fonts-dejavu-core(,|$| )")
  message(FATAL_ERROR "the package does not depend on fonts-dejavu-core, whose fonts the program reads: ${run_output}")
endif()
# The pictures and sounds are cooked by the build, so the program links no
# vector-graphics library and the package must not pull one in.
if(run_output MATCHES "librsvg|libcairo")
  message(FATAL_ERROR "the package depends on a vector-graphics library the program does not need: ${run_output}")
endif()

set(root ${WORK}/root)
file(GLOB carried RELATIVE ${root}/usr/share/palomerra/assets/fonts ${root}/usr/share/palomerra/assets/fonts/*)
list(SORT carried)
if(NOT carried STREQUAL "LICENSE.NotoSansCJK;NotoSansCJK-ja-Bold.otf;NotoSansCJK-ja-Regular.otf;NotoSansCJK-zh_CN-Bold.otf;NotoSansCJK-zh_CN-Regular.otf")
  message(FATAL_ERROR "the package's fonts are not just the Japanese and Chinese faces (DejaVu is fonts-dejavu-core's): ${carried}")
endif()
foreach(file
    usr/games/palomerra
    usr/share/palomerra/assets/LevelTable.json
    usr/share/palomerra/assets/cooked/sprites/index.json
    usr/share/palomerra/assets/cooked/sprites/1x/frontend/play.png
    usr/share/palomerra/assets/cooked/sprites/2x/frontend/play.png
    usr/share/palomerra/assets/cooked/sounds/MenuMusic.ogg
    usr/share/palomerra/assets/cooked/locale/de.mo
    usr/share/applications/${APP_ID}.desktop
    usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg
    usr/share/icons/hicolor/48x48/apps/${APP_ID}.png
    usr/share/icons/hicolor/256x256/apps/${APP_ID}.png
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/man/man6/palomerra.6.gz
    usr/share/doc/palomerra/copyright
    usr/share/doc/palomerra/changelog.gz)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "the package has no /${file}")
  endif()
endforeach()

run(lintian --fail-on error ${deb})
run(appstreamcli validate --no-net ${root}/usr/share/metainfo/${APP_ID}.metainfo.xml)
run(desktop-file-validate ${root}/usr/share/applications/${APP_ID}.desktop)

# The unpacked program plays a level from its own prefix and keeps the
# progress in the user's data folder. Its fonts are the host's: the package's
# dependencies are installed here (tools/bootstrap installs fonts-dejavu-core).
set(user_env XDG_DATA_HOME=${WORK}/xdg HOME=${WORK}/home)
run(${CMAKE_COMMAND} -E env ${user_env} ${root}/usr/games/palomerra --headless --script ${SCRIPT})
if(NOT EXISTS ${WORK}/xdg/palomerra/prefs.sqlite)
  message(FATAL_ERROR "the installed program kept no progress in the user's data folder")
endif()
if(run_output MATCHES "made afresh")
  message(FATAL_ERROR "the installed program did not find its cooked sounds:\n${run_output}")
endif()
if(run_output MATCHES "font [^\n]* cannot be used")
  message(FATAL_ERROR "the installed program did not find a font (is fonts-dejavu-core installed?):\n${run_output}")
endif()

# The desktop entry's command starts the installed program in a window.
file(STRINGS ${root}/usr/share/applications/${APP_ID}.desktop exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
string(REGEX REPLACE " ?%[fFuUick]" "" exec "${exec}")
separate_arguments(exec UNIX_COMMAND "${exec}")
run(${XVFB_RUN} -a -f ${WORK}/Xauthority ${CMAKE_COMMAND} -E env ${user_env} PATH=${root}/usr/games:$ENV{PATH}
    ${exec} --quit-after-first-frame)
if(run_output MATCHES "no display")
  message(FATAL_ERROR "the desktop entry's command found no display:\n${run_output}")
endif()
if(run_output MATCHES "cannot read the picture|has no picture")
  message(FATAL_ERROR "the installed program did not find its cooked pictures:\n${run_output}")
endif()
