# The game's layers, lowest first, and the source folders (under src/) that
# each holds. A layer may include and link only its own folders and those of
# the layers below it. This list is the build's form of the order that
# docs/architecture.md draws; the library of each layer is made from it below,
# and the layer check (cmake/check_layers.cmake, the test layers.point_down)
# reads it too. The back-ends stand beside the game: each sees the engine
# only, and only the program sees them.
set(PALOMERRA_LAYERS engine shared components replay scenes game)
set(PALOMERRA_LAYER_engine platform)
set(PALOMERRA_LAYER_shared shared)
set(PALOMERRA_LAYER_components Scripts ads hooks)
set(PALOMERRA_LAYER_replay replay)
set(PALOMERRA_LAYER_scenes scenes)
set(PALOMERRA_LAYER_game game)
# Beside the layers: the back-ends (over the engine) and the program (over all).
set(PALOMERRA_BACKENDS platform/backend/sdl platform/backend/web)
set(PALOMERRA_PROGRAM app_main)
# Only these folders may include the windowing and browser headers.
set(PALOMERRA_SDL_ONLY_IN platform/backend/sdl)
set(PALOMERRA_EMSCRIPTEN_ONLY_IN platform/backend/web)
