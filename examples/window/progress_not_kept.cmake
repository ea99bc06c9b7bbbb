cmake_minimum_required(VERSION 3.25)
# A window whose data folder cannot hold progress (a file given as the
# folder): the game plays on, tells the player that progress will not be
# kept, and takes no lock; at quit it says what was lost and ends with
# status 4. A headless run would stop with status 2 at once.
#
#   cmake -DPROGRAM=... -DWORK=... -DXVFB_RUN=... -P progress_not_kept.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
file(WRITE ${WORK}/not-a-folder "")
file(WRITE ${WORK}/play.script "wait 1\nexpect scene \"Main Manu\"\nexpect text Notices/Strip/Text \"Progress will not be kept: the data folder cannot hold it\"\n")

include(${CMAKE_CURRENT_LIST_DIR}/run_game.cmake)
set(expected_status 4)
run_game(${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/home/.config SDL_AUDIODRIVER=dummy
         ${XVFB_RUN} -a -f ${WORK}/Xauthority -s "-screen 0 720x1280x24" ${PROGRAM} --no-ads --script ${WORK}/play.script
         --data-dir ${WORK}/not-a-folder)
if(NOT said MATCHES "\\[palomerra error\\] the data folder [^\n]*not-a-folder is not a folder; progress will not be kept")
  message(FATAL_ERROR "the player was not told that progress will not be kept; it said:\n${said}")
endif()
