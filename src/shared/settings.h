#pragma once
// The addresses and identifiers the front end links to, in one place. None of
// them is a real store or company: the hosts sit under our own "palomerra"
// name on the reserved .example domain, and the promoted games are ours.
#include <array>
#include <string>

#include "platform/draw/color.h"

namespace game::settings {

// The store's web page for an app: host + path + "?id=" + package identifier.
inline constexpr const char* kStoreWebHost = "https://store.palomerra.example";
inline constexpr const char* kStoreDetailsPath = "/store/apps/details";
// The store app's own link for an app: this prefix + package identifier.
inline constexpr const char* kStoreAppUri = "market://details?id=";

// Installed packages that decide how the links open.
inline constexpr const char* kStorePackage = "com.android.vending";
inline constexpr const char* kOldStorePackage = "com.google.market";
inline constexpr const char* kSocialPackage = "com.facebook.katana";

// The maker's social page: in the social app when it is installed, else in the browser.
inline constexpr const char* kSocialDeepLink = "fb://page/palomerra";
inline constexpr const char* kSocialWebAddress = "https://social.palomerra.example/palomerra";

inline std::string storeWebPage(const std::string& packageId) {
    return std::string(kStoreWebHost) + kStoreDetailsPath + "?id=" + packageId;
}
inline std::string storeAppLink(const std::string& packageId) { return kStoreAppUri + packageId; }

// The games the cross-promotion panel and the house advertisements promote, in
// their fixed order: entry i pairs with the picture "Promos/" + i + "Ad".
struct PromotedGame {
    const char* packageId;
    const char* name;
    pal::Color color;
};

inline constexpr std::array<PromotedGame, 22> kPromotedGames{{
    {"org.palomerra.tidepool", "Tide Pool Tumble", pal::Color::hex(0x1f8fbf)},
    {"org.palomerra.gullrush", "Gull Rush", pal::Color::hex(0xe0674a)},
    {"org.palomerra.lanternbay", "Lantern Bay", pal::Color::hex(0xf2b134)},
    {"org.palomerra.reefracer", "Reef Racer", pal::Color::hex(0x2bb59a)},
    {"org.palomerra.pebblestack", "Pebble Stack", pal::Color::hex(0x8a7f72)},
    {"org.palomerra.kitekingdom", "Kite Kingdom", pal::Color::hex(0x7d5fd3)},
    {"org.palomerra.mangomarket", "Mango Market", pal::Color::hex(0xf28c28)},
    {"org.palomerra.snowyslide", "Snowy Slide", pal::Color::hex(0x8fc7e8)},
    {"org.palomerra.lavahop", "Lava Hop", pal::Color::hex(0xc8352b)},
    {"org.palomerra.moonmoth", "Moon Moth", pal::Color::hex(0x3a3f8f)},
    {"org.palomerra.cactuscats", "Cactus Cats", pal::Color::hex(0x5f9e3a)},
    {"org.palomerra.bubbleferry", "Bubble Ferry", pal::Color::hex(0x4fc3d9)},
    {"org.palomerra.pianoparrot", "Piano Parrot", pal::Color::hex(0xd94f8a)},
    {"org.palomerra.dunebuggy", "Dune Buggy Dash", pal::Color::hex(0xd9a55b)},
    {"org.palomerra.glowgarden", "Glow Garden", pal::Color::hex(0x63d471)},
    {"org.palomerra.stormchaser", "Storm Chaser", pal::Color::hex(0x51606e)},
    {"org.palomerra.noodlenook", "Noodle Nook", pal::Color::hex(0xe8c547)},
    {"org.palomerra.crystalcave", "Crystal Cave", pal::Color::hex(0x9b6fe0)},
    {"org.palomerra.rocketroll", "Rocket Roll", pal::Color::hex(0xe2483d)},
    {"org.palomerra.pinepost", "Pine Post", pal::Color::hex(0x2f7a4f)},
    {"org.palomerra.coralcrown", "Coral Crown", pal::Color::hex(0xf27d72)},
    {"org.palomerra.sundialsprint", "Sundial Sprint", pal::Color::hex(0xf5d76e)},
}};

}  // namespace game::settings
