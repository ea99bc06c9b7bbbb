#pragma once
// The share button that the result panel and the main menu place: a round
// share icon captioned "SHARE", with its own Test component. A click shares a
// capture of the screen with the game's title and its store page.
#include <glm/glm.hpp>

#include "platform/draw/sprite.h"

namespace pal {
class Button;
class Object;
}  // namespace pal

namespace scenes {

// Builds the button as child "ShareButton" of `parent`, `size` canvas units
// across, at `position` from `anchor` (a point of the parent's rectangle, in
// fractions: {1, 1} is its top right corner).
pal::Button& addShareButton(pal::Object& parent, glm::vec2 anchor, glm::vec2 position, float size = 140);

// The button's icon, registered as sprite "ShareButton" on first use.
pal::SpriteRef shareIcon();

// Every share button under `root` tells the player on `toast` (the scene's
// toast strip, built after the buttons so that it shows over them) where its
// picture went, or that it could not be saved.
void showShareResultsOn(pal::Object& root, pal::Object& toast);

}  // namespace scenes
