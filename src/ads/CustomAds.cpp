/*
 * Shows promoted games in up to six holders, taking them in turn from an order kept in the
 * preferences. Start loads and checks that order, hooks up the buttons and fills the holders; from
 * then on each click runs switchAds, which opens the clicked game's store page, moves that game to
 * the back of the order and puts the next one in the holder. A game is known throughout by its
 * index in appUrls, which is also the holder's name and part of its picture's name.
 */
#include "ads/CustomAds.h"

#include <algorithm>
#include <charconv>

#include "Scripts/OpenLink.h"
#include "shared/StoreKeys.h"
#include "shared/settings.h"
#include "shared/store_links.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/draw/sprite.h"
#include "platform/store/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {

// The whole text must be a number: "12" gives 12, while "12a" and "" are refused. out may have
// been written even on refusal, so use it only after true.
bool parseIndex(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

void CustomAds::ResetForNewRun() {
    currentAdIndex = 0;
    ads_intialised = false;
}

void CustomAds::Awake() {
    // Only the first object to wake in a run is kept across scene loads, until ResetForNewRun
    // clears the flag.
    if (!ads_intialised) {
        ads_intialised = true;
        pal::Engine::current().dontDestroyOnLoad(object());
    }
    for (const auto& game : game::settings::kPromotedGames) appUrls.emplace_back(game.packageId);
}

void CustomAds::Start() {
    if (pal::Prefs::GetInt(keys::LatestAds1, 0) == 0) {
        pal::Prefs::SetInt(keys::LatestAds1, 1);
        ResetSequenceOfAds();
    }
    currentAdIndex = 0;
    updateAdsSequence();
    if (!sequenceIsValid()) {
        pal::log::warning("the stored promotion order is not a permutation of 0.." + std::to_string(appUrls.size() - 1) +
                          "; starting again from the first game");
        ResetSequenceOfAds();
        updateAdsSequence();
    }
    AssignListnersToHolders();
    for (pal::Object* holder : holders())
        if (!switchAds(holder)) break;  // a bad holder name ends the fill
}

std::array<pal::Object*, 6> CustomAds::holders() const {
    return {Ad_Holder1.get(), Ad_Holder2.get(), Ad_Holder3.get(),
            Ad_Holder4.get(), Ad_Holder5.get(), Ad_Holder6.get()};
}

bool CustomAds::switchAds(pal::Object* Holder) {
    if (!Holder) return false;
    int k = 0;
    if (!parseIndex(Holder->name(), k)) {
        pal::log::warning("promotion holder '" + Holder->name() + "' is not named after a game index");
        return false;
    }
    // An index already in DisplayAdsIndex has been shown, so its store page opens before the
    // holder moves on. Otherwise the holder is just given a game.
    if (DisplayAdsIndex.contains(k)) {
        openAppUrl(k);
        const auto at = std::find(AdsSequence.begin(), AdsSequence.end(), k);
        // Moving k to the back shifts later games forward by one, so the cursor must follow. With
        // order 0 1 2 3 4 5 6 7, cursor 6 and k 2, the order becomes 0 1 3 4 5 6 7 2 and cursor 5
        // still points at game 6; left at 6 it would skip to 7.
        if (at - AdsSequence.begin() < currentAdIndex) --currentAdIndex;
        swapAdsValues(k);
    }
    const int p = RandomAdsIndex();
    // The name is the holder's only record of its game; the next click parses it back.
    Holder->setName(std::to_string(p));
    DisplayAdsIndex[p] = p;
    if (auto* image = Holder->getComponent<pal::Image>())
        image->sprite = pal::SpriteLibrary::find("Promos/" + std::to_string(p) + "Ad");
    return true;
}

int CustomAds::RandomAdsIndex() {
    // Another panel may have moved the shared cursor past this one's order.
    if (currentAdIndex < 0 || size_t(currentAdIndex) >= AdsSequence.size()) currentAdIndex = 0;
    const int p = AdsSequence[size_t(currentAdIndex)];
    if (size_t(++currentAdIndex) >= appUrls.size()) currentAdIndex = 0;
    return p;
}

void CustomAds::ResetSequenceOfAds() {
    for (int i = 0; i < int(appUrls.size()); ++i) pal::Prefs::SetInt(keys::AdsIndex(i), i);
}

void CustomAds::updateAdsSequence() {
    AdsSequence.clear();
    // A position with no stored value reads as its own index, so a stored 1 0 becomes 1 0 2 when a
    // third game is added.
    for (int i = 0; i < int(appUrls.size()); ++i) AdsSequence.push_back(pal::Prefs::GetInt(keys::AdsIndex(i), i));
}

// Each index must occur exactly once, since the values are used to index appUrls. For three games
// 0 2 1 passes and 0 2 2 fails at the repeated value.
bool CustomAds::sequenceIsValid() const {
    std::vector<bool> seen(appUrls.size(), false);
    for (int v : AdsSequence) {
        if (v < 0 || size_t(v) >= seen.size() || seen[size_t(v)]) return false;
        seen[size_t(v)] = true;
    }
    return AdsSequence.size() == appUrls.size();
}

void CustomAds::setSequenceOfAds() {
    for (size_t i = 0; i < AdsSequence.size(); ++i) pal::Prefs::SetInt(keys::AdsIndex(int(i)), AdsSequence[i]);
}

// The whole order is written back because every position after the removed one has changed. An
// unknown id changes nothing.
void CustomAds::swapAdsValues(int old_Ad_Id) {
    const auto at = std::find(AdsSequence.begin(), AdsSequence.end(), old_Ad_Id);
    if (at == AdsSequence.end()) return;
    AdsSequence.erase(at);
    AdsSequence.push_back(old_Ad_Id);
    setSequenceOfAds();
}

// Without a store app to take the "market://" address, the store's web page opens instead.
void CustomAds::openAppUrl(int id) { open_link::open(*this, toast, game::storeLinkFor(appUrls[size_t(id)])); }

void CustomAds::AssignListnersToHolders() {
    for (pal::Object* holder : holders()) {
        auto* button = holder ? holder->getComponent<pal::Button>() : nullptr;
        if (!button) continue;
        // The handles make a click do nothing once the panel or the holder is gone. The game is
        // read from the holder's name at click time, so one listener serves every later game.
        button->onClick.push_back([self = pal::Handle<CustomAds>(this), h = pal::ObjectRef(holder)] {
            if (self && h) self->switchAds(h.get());
        });
    }
}
