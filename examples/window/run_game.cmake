# Runs the game's command line (the arguments) in WORK, fails unless it ends
# with status 0 within two minutes, and sets `said` to what it wrote.
function(run_game)
  execute_process(
    COMMAND ${ARGN}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 120)
  set(said "${out}${err}" PARENT_SCOPE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "exit status ${status}, expected 0; it said:\n${out}${err}")
  endif()
endfunction()
