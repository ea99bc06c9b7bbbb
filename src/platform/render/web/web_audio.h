#pragma once
// The mixer on Web Audio. Browsers start sound only after a touch, a click or
// a key: the page script makes its audio context then and pulls the mixer's
// samples from then on. Until then the mixer only keeps time.
namespace pal {
class Engine;
}

namespace pal::web {

// Plays the mixer of `engine` until the engine ends.
void startWebAudio(Engine& engine);

}  // namespace pal::web
