#pragma once
// The gallery's own pictures, drawn as SVG from the looks the levels use: a
// portrait of each of the seven divers (same skin, hair and swimsuit as its
// level model) and a postcard of each arena (same sky, sun, sea and rock).
#include "platform/draw/sprite.h"

namespace gallery {

void registerGalleryPictures();
// Diver n from 0, arena i from 0.
pal::SpriteRef diverPortrait(int n);
pal::SpriteRef arenaPostcard(int i);

}  // namespace gallery
