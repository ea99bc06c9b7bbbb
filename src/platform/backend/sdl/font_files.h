#pragma once
// Where the text faces are read from. The assets folder's fonts/ holds them in
// the source tree; an installed package carries none and uses the system's
// copies instead (Debian's fonts-dejavu-core, which the package depends on).
#include <string>

namespace pal::sdl {

// The package that puts the faces in the system's font folder.
inline constexpr const char* kFontsPackage = "fonts-dejavu-core";

// The system's font folder. Default: the build's PALOMERRA_SYSTEM_FONTS
// (/usr/share/fonts/truetype/dejavu). Tests may point it elsewhere.
const std::string& systemFontsPath();
void setSystemFontsPath(std::string path);

struct FontFile {
    std::string path;
    bool system = false;  // in the system's font folder, which kFontsPackage fills
};

// The face `name` ("DejaVuSans.ttf") in the assets folder's fonts/ when
// anything is there by that name (so a damaged file is reported, not passed
// over), else in the system's font folder.
FontFile fontFile(const std::string& name);

}  // namespace pal::sdl
