# The game for the browser, built with emscripten (tools/web). The engine and
# the game compile from the same sources as on the desktop; the SQLite store
# file, the libpng codec and the desktop program are replaced by the web
# back-end in src/platform/backend/web/, the only code that includes
# emscripten's headers. Output: palomerra.js and palomerra.wasm beside the page.
# This clang still warns that its coroutines are experimental (see
# platform/core/coroutine_compat.h).
set(PALOMERRA_WARNINGS -Wall -Wextra -Wpedantic -Wno-deprecated-experimental-coroutine)
if(PALOMERRA_WERROR)
  list(APPEND PALOMERRA_WARNINGS -Werror)
endif()

# Debian's header-only libraries, without the rest of the host's /usr/include.
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_INCLUDE})
foreach(lib nlohmann glm CLI)
  if(NOT EXISTS ${WEB_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${WEB_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()

file(GLOB_RECURSE WEB_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER WEB_ENGINE_SOURCES EXCLUDE REGEX "src/platform/backend/")
list(FILTER WEB_ENGINE_SOURCES EXCLUDE REGEX "src/platform/store/sqlite/")
list(FILTER WEB_ENGINE_SOURCES EXCLUDE REGEX "src/platform/app/png_codec\\.cpp$|src/platform/audio/ogg_file\\.cpp$")
file(GLOB WEB_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backend/web/*.cpp)
# The level database is a desktop tool's file: no play path reads it.
# Dive clips need libwebp and a worker thread: src/replay/web/ stands in.
file(GLOB_RECURSE WEB_GAME_SOURCES CONFIGURE_DEPENDS src/shared/*.cpp src/Scripts/*.cpp src/ads/*.cpp src/scenes/*.cpp src/game/*.cpp src/hooks/*.cpp
     src/replay/*.cpp)
list(FILTER WEB_GAME_SOURCES EXCLUDE REGEX "SqliteScripts/|src/replay/clip_encoder\\.cpp$")

add_executable(palomerra ${WEB_ENGINE_SOURCES} ${WEB_BACKEND_SOURCES} ${WEB_GAME_SOURCES}
  src/app_main/web_main.cpp src/app_main/options.cpp src/app_main/automation_main.cpp)
target_include_directories(palomerra PRIVATE src)
target_include_directories(palomerra SYSTEM PRIVATE ${WEB_INCLUDE})
# Only the option parser (CLI11) reports by throwing, so only its file is
# built with C++ exceptions. Emscripten's exceptions go out through
# JavaScript at every call that may throw, and Asyncify counts each such call
# as a possible wait: built throughout, they make the program half again as
# large and its start twice as slow (docs/performance.md). Elsewhere nothing
# catches, so a throw ends the program either way.
target_compile_options(palomerra PRIVATE ${PALOMERRA_WARNINGS} -fno-exceptions)
set_source_files_properties(src/app_main/options.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
target_compile_definitions(palomerra PRIVATE
  PALOMERRA_VERSION="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}"
  PALOMERRA_SOURCE_ASSETS="/assets" PALOMERRA_INSTALL_ASSETS="/assets")
# The level table and the example scripts (18 KiB) are embedded in the
# program, so that its script can run as soon as it arrives, with no data
# file to wait for; the page loads the fonts itself.
#
# Asyncify lets the program's loop and the script driver wait for the
# browser as they would wait for a frame on the desktop. Only the
# functions that can be on the stack at a wait are instrumented: the waits'
# own callers, found by Asyncify, and across the indirect calls it is told
# to ignore, those named in web_waits.txt (the program's main, where the loop
# and the script driver's start are inlined; the script driver, which steps
# frames through a std::function; the page). Instrumenting every function
# that makes an indirect call, as Asyncify does by default, made the program
# 70 % larger and its start slower. A wait reached through a function the
# list misses stops the program at that wait, which every browser test would
# show.
target_link_options(palomerra PRIVATE -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IGNORE_INDIRECT=1 "-sASYNCIFY_ADD=@${CMAKE_SOURCE_DIR}/cmake/web_waits.txt" -sMAX_WEBGL_VERSION=1 -sENVIRONMENT=web
  -lidbfs.js -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,allocateUTF8,UTF8ToString]
  -sEXPORTED_FUNCTIONS=[_main]
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/assets/LevelTable.json@/assets/LevelTable.json"
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/assets/cooked/locale@/assets/cooked/locale"
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/examples@/examples --exclude-file *.cmake --exclude-file *.txt --exclude-file *.cpp")
# Compiled at -O3 (Release), linked at -Oz: the link's wasm-opt and
# Asyncify passes then shrink the program by 4 % (1 % sent with brotli) at
# no cost in frame time, where compiling at -Os or -Oz makes the menu's
# frames take twice as long and -flto saves 0.6 % for a link of minutes
# (docs/performance.md).
target_link_options(palomerra PRIVATE $<$<CONFIG:Release>:-Oz>)
# The link reads the wait list and the embedded files: a change to any relinks.
file(GLOB WEB_EXAMPLE_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.script ${CMAKE_SOURCE_DIR}/examples/*/*.script)
# The catalogues (about 60 KiB, 30 sent compressed) are compiled by the desktop build (po/), as the cooked sounds are.
file(GLOB WEB_CATALOGUES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/cooked/locale/*.mo)
if(NOT WEB_CATALOGUES)
  message(FATAL_ERROR "no catalogues in assets/cooked/locale: build the desktop's palomerra_catalogues target first (tools/web does)")
endif()
set_target_properties(palomerra PROPERTIES SUFFIX ".js" LINK_DEPENDS "${CMAKE_SOURCE_DIR}/cmake/web_waits.txt;${CMAKE_SOURCE_DIR}/assets/LevelTable.json;${WEB_EXAMPLE_SCRIPTS};${WEB_CATALOGUES}")

# The cooked sounds travel beside the page as Ogg Vorbis (mono, 44.1 kHz):
# the music as the desktop's cook step writes it, the effects' 16-bit WAVs
# compressed with oggenc (they would double the first visit's bytes). The
# page fetches them after start rather than preloading them, so they never
# hold up the first frame. tools/web cooks them first.
find_program(OGGENC oggenc REQUIRED)
file(GLOB WEB_COOKED_SOUNDS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/cooked/sounds/*.ogg ${CMAKE_SOURCE_DIR}/assets/cooked/sounds/*.wav)
if(NOT WEB_COOKED_SOUNDS)
  message(FATAL_ERROR "no cooked sounds in assets/cooked/sounds: build the desktop's cooked_assets target first (tools/web does)")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/cooked/sounds)
set(WEB_SOUNDS)
foreach(cooked ${WEB_COOKED_SOUNDS})
  get_filename_component(name ${cooked} NAME_WE)
  get_filename_component(ext ${cooked} LAST_EXT)
  set(ogg ${CMAKE_BINARY_DIR}/cooked/sounds/${name}.ogg)
  if(ext STREQUAL ".ogg")
    add_custom_command(OUTPUT ${ogg} COMMAND ${CMAKE_COMMAND} -E copy ${cooked} ${ogg}
                       DEPENDS ${cooked} COMMENT "Copying ${name}.ogg for the browser" VERBATIM)
  else()
    add_custom_command(OUTPUT ${ogg} COMMAND ${OGGENC} --quiet --quality 5 --output ${ogg} ${cooked}
                       DEPENDS ${cooked} COMMENT "Compressing ${name}.wav for the browser" VERBATIM)
  endif()
  list(APPEND WEB_SOUNDS ${ogg})
endforeach()
add_custom_target(web_sounds ALL DEPENDS ${WEB_SOUNDS})
