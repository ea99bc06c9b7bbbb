cmake_minimum_required(VERSION 3.25)
# Plays one automation script the way a player's machine would run the game,
# in a fresh folder: its own data folder, and a home of its own so that a
# share lands in a throwaway pictures folder. Fails when the game does.
#
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... [-DARGS=...] [-DXVFB_RUN=...] [-DCHECK=...] -P run_script.cmake
#
# ARGS are more options for the game (a list).
# Without XVFB_RUN the game runs headless; with it, in a real window on a
# virtual display. CHECK, when given, is a command run afterwards in WORK
# (the picture checker), which must pass as well.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

set(game ${PROGRAM} --script ${SCRIPT} --data-dir ${WORK}/data --dump ${WORK}/end.json ${ARGS})
if(XVFB_RUN)
  # A portrait screen large enough for the default 540 x 960 window. The
  # authority file in WORK spares xvfb-run a temporary folder of its own,
  # whose clean-up at exit could fail and replace the game's status with 5.
  set(command ${XVFB_RUN} -a -f ${WORK}/Xauthority -s "-screen 0 720x1280x24" ${game})
else()
  set(command ${game} --headless)
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/home/.config SDL_AUDIODRIVER=dummy
          ${command}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (exit status ${status}); the game's state at the end is in ${WORK}/end.json")
endif()

if(CHECK)
  execute_process(COMMAND ${CHECK} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the check of ${SCRIPT} failed: ${CHECK}")
  endif()
endif()
