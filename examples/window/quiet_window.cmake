cmake_minimum_required(VERSION 3.25)
# Opens the game's window on a virtual display with the machine's own sound
# set-up, shows one frame and quits. A new user must see nothing that looks
# like an error: only the game's own lines, and at most one "no sound" when
# there is no sound card (the sound libraries' own complaints are silenced).
#
#   cmake -DPROGRAM=... -DWORK=... -DXVFB_RUN=... -P quiet_window.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
run_game(${CMAKE_COMMAND} -E env --unset=SDL_AUDIODRIVER --unset=SDL_VIDEODRIVER HOME=${WORK}/home
         ${XVFB_RUN} -a -f ${WORK}/Xauthority -s "-screen 0 720x1280x24" ${PROGRAM} --quit-after-first-frame --data-dir ${WORK}/data)
string(REPLACE "\n" ";" lines "${said}")
set(no_sound 0)
foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line MATCHES "^\\[palomerra info\\] ")
    continue()
  elseif(line MATCHES "^\\[palomerra warning\\] no sound: ")
    math(EXPR no_sound "${no_sound} + 1")
  else()
    message(FATAL_ERROR "a line a new user would take for an error: '${line}'; it said:\n${said}")
  endif()
endforeach()
if(no_sound GREATER 1)
  message(FATAL_ERROR "'no sound' ${no_sound} times; it said:\n${said}")
endif()
