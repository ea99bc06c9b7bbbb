#pragma once
// The arena's own templates: the splash of a water entry and a flying coin.
namespace pal {
class Engine;
}

namespace arena {

inline constexpr const char* kSplashTemplate = "Arena/Splash";
inline constexpr const char* kCoinTemplate = "Arena/Coin";

void registerTemplates(pal::Engine& engine);

}  // namespace arena
