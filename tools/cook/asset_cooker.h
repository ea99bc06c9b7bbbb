#pragma once
// Cooks the assets the game makes with its own code, so the program loads
// files instead of making them at start: the synthesised clips (the music as
// the longer effects as Ogg Vorbis, the clicks and ticks as 16-bit WAV) and every vector sprite as PNG pictures at 1x and 2x (layout in
// platform/draw/cooked_sprites.h and shared/sounds/game_clips.h).
#include <filesystem>

#include "platform/app/png_codec.h"
#include "platform/draw/sprite.h"

namespace cook {

// Registers every vector sprite the game draws in pal::SpriteLibrary.
void registerGameSprites();

// The cooked picture of `sprite` at `scale`, drawn afresh; nothing (logged)
// when the drawing cannot be read.
std::optional<pal::png::Image> rasterise(const pal::Sprite& sprite, int scale);

// Writes the cooked files under `assets` (the assets folder): every vector
// sprite of the library, its index, the clips. Pictures of sprites that no
// longer exist, and clips cooked in another format before, are removed. False (logged) when a file cannot be made.
bool cookSprites(const std::filesystem::path& assets);
bool cookSounds(const std::filesystem::path& assets);

}  // namespace cook
