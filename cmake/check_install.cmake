cmake_minimum_required(VERSION 3.25)
# Installs the build into PREFIX, checks that everything a desktop needs is
# there, and starts the installed program headless for a moment.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()

foreach(file
    ${BINDIR}/palomerra
    ${DATADIR}/palomerra/assets/LevelTable.json
    ${DATADIR}/palomerra/assets/JumpLevels.sqlite
    ${DATADIR}/palomerra/assets/cooked/sprites/index.json
    ${DATADIR}/palomerra/assets/cooked/sprites/1x/frontend/play.png
    ${DATADIR}/palomerra/assets/cooked/sprites/2x/frontend/play.png
    ${DATADIR}/palomerra/assets/cooked/sounds/MenuMusic.ogg
    ${DATADIR}/palomerra/assets/cooked/locale/de.mo
    ${DATADIR}/applications/${APP_ID}.desktop
    ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

# DejaVu is the system's (fonts-dejavu-core), not a copy in the install; the
# install carries only the cut-down Japanese and Chinese faces.
file(GLOB carried RELATIVE ${PREFIX}/${DATADIR}/palomerra/assets/fonts ${PREFIX}/${DATADIR}/palomerra/assets/fonts/*)
list(SORT carried)
if(NOT carried STREQUAL "LICENSE.NotoSansCJK;NotoSansCJK-ja-Bold.otf;NotoSansCJK-ja-Regular.otf;NotoSansCJK-zh_CN-Bold.otf;NotoSansCJK-zh_CN-Regular.otf")
  message(FATAL_ERROR "the install's fonts are not just the Japanese and Chinese faces: ${carried}")
endif()

file(STRINGS ${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop entry)
foreach(line "Exec=palomerra" "Icon=${APP_ID}" "Type=Application")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the desktop entry has no line '${line}'")
  endif()
endforeach()

execute_process(COMMAND ${PREFIX}/${BINDIR}/palomerra --headless --frames 30 --data-dir ${PREFIX}/run-data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program failed to run (${status}):\n${out}")
endif()
# The installed program reads its cooked sounds rather than making them,
# and DejaVu from the system's font folder, the other faces from its assets.
if(out MATCHES "made afresh")
  message(FATAL_ERROR "the installed program did not find its cooked sounds:\n${out}")
endif()
if(out MATCHES "font [^\n]* cannot be used")
  message(FATAL_ERROR "the installed program did not find a font (is fonts-dejavu-core installed?):\n${out}")
endif()
