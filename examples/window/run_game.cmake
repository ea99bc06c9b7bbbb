# Runs the game's command line (the arguments) in WORK, fails unless it ends
# with status `expected_status` (0 unless the caller set it) within two
# minutes, and sets `said` to what it wrote.
function(run_game)
  execute_process(
    COMMAND ${ARGN}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 120)
  set(said "${out}${err}" PARENT_SCOPE)
  if(NOT DEFINED expected_status)
    set(expected_status 0)
  endif()
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "exit status ${status}, expected ${expected_status}; it said:\n${out}${err}")
  endif()
endfunction()
