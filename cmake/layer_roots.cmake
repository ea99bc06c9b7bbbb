# Include roots that show a layer only what it may include. Each layer's
# library gets a folder of links in the build tree holding its own source
# folders and those of the layers below (the engine's without the
# back-ends), in place of src/ itself: an include that points up names a
# file that is not there, and does not compile.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

function(palomerra_link_folder root folder)
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
endfunction()

# The engine's folders but the back-ends.
function(palomerra_link_engine root)
  file(GLOB parts RELATIVE ${CMAKE_SOURCE_DIR}/src/platform ${CMAKE_SOURCE_DIR}/src/platform/*)
  foreach(part IN LISTS parts)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/platform/${part} AND NOT part STREQUAL "backend")
      palomerra_link_folder(${root} platform/${part})
    endif()
  endforeach()
endfunction()

# Sets `out` to the include root of `layer`.
function(palomerra_layer_root layer out)
  set(root ${CMAKE_BINARY_DIR}/layer-roots/${layer})
  foreach(below IN LISTS PALOMERRA_LAYERS)
    foreach(folder IN LISTS PALOMERRA_LAYER_${below})
      if(folder STREQUAL "platform")
        palomerra_link_engine(${root})
      else()
        palomerra_link_folder(${root} ${folder})
      endif()
    endforeach()
    if(below STREQUAL layer)
      break()
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# A back-end's root: the engine and the back-end's own folder.
function(palomerra_backend_root backend out)
  string(REPLACE "/" "-" name ${backend})
  set(root ${CMAKE_BINARY_DIR}/layer-roots/${name})
  palomerra_link_engine(${root})
  palomerra_link_folder(${root} ${backend})
  set(${out} ${root} PARENT_SCOPE)
endfunction()
