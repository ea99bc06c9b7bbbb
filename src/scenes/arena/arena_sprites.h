#pragma once
// The arena's pictures: marks, icons, frames and coins, drawn as SVG by our
// own code and registered once in the sprite library.
#include "platform/draw/sprite.h"

namespace arena::sprites {

void registerAll();

pal::SpriteRef panel();      // rounded frame, tinted by the image colour
pal::SpriteRef pill();       // rounded button face
pal::SpriteRef roundFace();  // circular button face
pal::SpriteRef tick();
pal::SpriteRef cross();
pal::SpriteRef emptyMark();  // a target line not met yet
pal::SpriteRef statusOn();
pal::SpriteRef statusOff();
pal::SpriteRef arrowLight();
pal::SpriteRef arrowDark();
pal::SpriteRef coin();
pal::SpriteRef star();
pal::SpriteRef starSlot();
pal::SpriteRef marker();
pal::SpriteRef checkBox();
pal::SpriteRef checkMark();
pal::SpriteRef watch();  // a play sign on a green disc: the replay's WATCH button
pal::SpriteRef finger();  // a hand pointing down: the coach's "Lift to jump"

}  // namespace arena::sprites
