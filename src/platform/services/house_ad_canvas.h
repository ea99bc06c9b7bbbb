#pragma once
// What the house advertisements draw: a full-screen canvas in the persistent
// scene, on top of every scene's UI. It holds a banner strip, which shows the
// promoted games one after another, and a full-screen overlay for the
// interstitial, app-open and rewarded advertisements: a card with the game's
// name, a countdown and a close control, over a backdrop that takes every tap.
// Both are hidden while idle. Countdowns run on real time, so a paused game
// does not hold an advertisement up. While the overlay is up it covers the
// whole game: game time stands still and the game reads no input (a held
// finger is let go, the back key is swallowed); only the overlay takes taps.
// Like the scenes' UI, the canvas keeps to the screen's safe area (the banner
// and the card with its close control); only the backdrop reaches the edges.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/screen.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/draw/color.h"
#include "platform/draw/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pal {

// A promoted game as the advertisements show it; the game supplies the list.
struct HouseAdGame {
    std::string name;
    Color color;
    SpriteRef picture = nullptr;  // shown on the full-screen card; none leaves it out
};

class HouseAdCanvas : public Component {
public:
    static constexpr int kSortingOrder = 1000;
    static constexpr float kBannerHeight = 150.0f;  // reference-canvas units
    static constexpr float kBannerTurn = 5.0f;      // seconds each game stays on the banner

    enum class Kind { Interstitial, AppOpen, Rewarded };

    // Makes the canvas object in the persistent scene and returns its component.
    static HouseAdCanvas& create(std::vector<HouseAdGame> games);

    void showBanner(bool atTop);
    void hideBanner();
    bool bannerShown() const;
    // The game the banner shows now.
    const std::string& bannerGame() const;

    // Shows `game` for `seconds`; `onEnd` hears true when the countdown ran
    // out, false when the player closed it first.
    void showOverlay(Kind kind, const HouseAdGame& game, float seconds, std::function<void(bool ranOut)> onEnd);
    bool overlayShown() const;
    // The close control of the overlay (tests and the automation tap it).
    Object* closeControl() const { return close_.get(); }
    // The countdown as the overlay shows it, e.g. "Reward in 5".
    std::string countdownText() const;

    void Update() override;
    void OnDestroy() override;

private:
    void coverGame(bool covered);
    // Narrows the canvas to the safe area when it has changed.
    void keepToSafeArea();
    void build();
    void showBannerGame();
    void endOverlay(bool ranOut);
    void showCountdown();

    std::vector<HouseAdGame> games_;
    ObjectRef banner_;
    Handle<Text> bannerName_;
    size_t bannerIndex_ = 0;
    float bannerClock_ = 0;

    ObjectRef overlay_;
    ObjectRef card_;
    ObjectRef close_;
    Handle<Image> picture_;
    Handle<Text> title_;
    Handle<Text> kindLine_;
    Handle<Text> countdown_;
    Kind kind_ = Kind::Interstitial;
    float remaining_ = 0;
    std::function<void(bool)> onEnd_;
    bool covering_ = false;
    std::optional<ScreenRect> fittedSafeArea_;
    glm::ivec2 fittedScreen_{0};
};

}  // namespace pal
