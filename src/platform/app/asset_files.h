#pragma once
// Files of the packaged assets folder as local paths, for code that opens
// files itself (fonts, cooked pictures and sounds).
#include <string>

namespace pal::app {

// `relative` inside the assets folder; a "file://" assets URL becomes a plain path.
std::string assetFile(const std::string& relative);

}  // namespace pal::app
