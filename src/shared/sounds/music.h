#pragma once
// The two music loops, as mono samples at kRate. Each is a whole number of
// bars and wraps without a seam.
#include <vector>

namespace game::sounds {

// Calm: 96 beats a minute, four bars in F major (10 s).
std::vector<float> makeMenuMusic();
// Lively: 120 beats a minute, eight bars in A minor with drums (16 s).
std::vector<float> makeGameplayMusic();

}  // namespace game::sounds
