cmake_minimum_required(VERSION 3.25)
# After window_share.script, in its work folder: the share is inside the data
# folder, and nothing was written to the pictures folder of the run's home.
#
#   cmake -P check_share.cmake   (in the run's work folder)
foreach(file data/Pictures/screenshot.png data/Pictures/screenshot.txt)
  if(NOT EXISTS ${CMAKE_CURRENT_BINARY_DIR}/${file})
    message(FATAL_ERROR "the share is not in the data folder: ${file} is missing")
  endif()
endforeach()
if(EXISTS ${CMAKE_CURRENT_BINARY_DIR}/home/Pictures)
  message(FATAL_ERROR "a run given a data folder wrote into the home's pictures folder")
endif()
