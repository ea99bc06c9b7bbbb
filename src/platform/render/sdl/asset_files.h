#pragma once
// Files of the packaged assets folder as local paths, for libraries that open
// files themselves (fonts) or for reading pictures.
#include <string>

namespace pal::sdl {

// `relative` inside the assets folder; a "file://" assets URL becomes a plain path.
std::string assetFile(const std::string& relative);

}  // namespace pal::sdl
