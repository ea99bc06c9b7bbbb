#pragma once
// The pictures of the promoted games, "Promos/" + i + "Ad" for i = 0 ... 21,
// drawn by our own code: each game's colour, one of six motifs, and its
// initials, so no two look alike.
#include <string>

namespace menu {

// The SVG markup of picture i.
std::string promoPictureBody(int index);
void registerPromoPictures();

}  // namespace menu
