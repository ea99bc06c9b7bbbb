cmake_minimum_required(VERSION 3.25)
# Starts the game as a new user would on a machine without a display (an SSH
# session): no DISPLAY, no WAYLAND_DISPLAY, no runtime folder. It must say so
# in one line, play its usual ten headless seconds and end well, and print
# nothing else.
#
#   cmake -DPROGRAM=... -DWORK=... -P no_display.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
run_game(${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=XDG_RUNTIME_DIR
         --unset=SDL_VIDEODRIVER HOME=${WORK}/home ${PROGRAM} --data-dir ${WORK}/data)
set(no_display "palomerra: no display to open a window on; running headless (--help lists its options)\n")
set(ran "[palomerra info] ran 600 frames headless\n")
if(NOT said STREQUAL "${no_display}${ran}")
  message(FATAL_ERROR "expected exactly:\n${no_display}${ran}but it said:\n${said}")
endif()
