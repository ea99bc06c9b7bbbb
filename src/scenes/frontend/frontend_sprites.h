#pragma once
// The pictures of the main menu and the gallery, drawn as SVG by our own code.
// registerAll makes them (and the shared button faces they sit on) once per
// engine; the getters find them by name.
#include "platform/draw/sprite.h"

namespace frontend::sprites {

void registerAll();

pal::SpriteRef playButton();
pal::SpriteRef gear();
pal::SpriteRef rateStar();
pal::SpriteRef like();
pal::SpriteRef moreGames();
pal::SpriteRef exitDoor();
pal::SpriteRef musicOn();
pal::SpriteRef musicOff();
pal::SpriteRef soundOn();
pal::SpriteRef soundOff();
pal::SpriteRef vibrationOn();
pal::SpriteRef vibrationOff();
pal::SpriteRef chevronLeft();
pal::SpriteRef chevronRight();
pal::SpriteRef back();
pal::SpriteRef lock();
pal::SpriteRef titleRibbon();

}  // namespace frontend::sprites
