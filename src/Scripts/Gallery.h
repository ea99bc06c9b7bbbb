#pragma once
// The gallery's controller: it shows the coins, turns the carousel's current
// diver into a select or an unlock button, spends coins to unlock a diver,
// offers a purchase panel with a rewarded advertisement that pays coins,
// plays a diver's presentation animation when the carousel rests on it, grants
// the first diver on the very first run and asks once per run for a store
// rating. Selecting an unlocked diver flies in the arena buttons; an arena
// press loads that arena's level scene. It sits on the scene's main camera
// object, where the carousel finds it.
//
// By concern: Gallery.cpp (lifecycle, rating, back step), GalleryUnlocks.cpp
// (select, unlock, purchase panel, rewards, presentation), GalleryArena.cpp
// (arena selection).
#include <string>
#include <vector>

#include "Scripts/PanelOperations.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/i18n/tr.h"
#include "platform/ui/text.h"

class ScrollRectSnapController;

class Gallery : public pal::Component, public PanelOperations<Gallery> {
public:
    static constexpr int kRewardCoins = 20;
    static constexpr const char* kNoAdsMessage = N_("Clear levels to earn\nmore coins.");

    pal::Handle<pal::Text> coins_Text;
    // Child 0 is the select face, child 1 the price face.
    pal::ObjectRef selectionButton;
    pal::Handle<pal::Text> PlayerPriceText;
    // Only ever scaled (1 open, 0 closed), never hidden.
    pal::ObjectRef purchasingPanel;
    // The purchase panel's controls that need an advertisement, and its
    // message: with advertisements off they are hidden and the message says
    // how else to earn coins.
    std::vector<pal::ObjectRef> adOffers;
    pal::Handle<pal::Text> purchaseMessage;
    pal::Handle<ScrollRectSnapController> ScrollObject;
    pal::ObjectRef player_Selection;
    pal::ObjectRef playerMovementBtn;
    pal::ObjectRef ratepanal;
    pal::ObjectRef toast;
    // Its children are the arena buttons, in arena order.
    pal::ObjectRef arena_Selecton_Panel;
    // Its world x is where the arena buttons fly to.
    pal::ObjectRef arena_Selecton_PanelPos;
    // Shown as soon as a diver is selected, while the arena buttons wait to fly in.
    pal::ObjectRef arenaTitle;

    // The price of diver `index`.
    static int priceOf(int index) { return 100 * (index + 1); }

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- Diver selection and unlocks ---
    void CheckPlayerUnlock();
    void Selected_Player();
    int CurrentPlayerCost() const;
    void HidePurchasePanel();
    void WatchAdToUnlockItem();
    void RewardedAd();
    void rewardedEvent(bool isdone);
    // Stores diver `diver` as unlocked after an advertisement watched to its
    // end; needs no gallery either.
    static void UnlockWatchedDiver(int diver);
    void RewardCoins();
    // Adds the advertisement's coins to the store; needs no gallery, so a
    // reward watched to its end is paid even when the gallery has gone.
    static void CreditRewardCoins();
    void RateGame();
    pal::Routine RatingPanalOpen();
    void PlayerOnPoint(pal::Object* selectedCharacter);
    void NoPlayerOnPoint();

    // --- Arena selection ---
    void ShowArenaSelectionPanel();
    void Selected_Arena(pal::Object* button);
    void Close_Arena_Selection_Panel();
    void Selected_Arena_Load();
    int getSelectedArena() const { return selected_Arena; }
    // The back step to the main menu.
    void LoadScene();

private:
    pal::Routine ToastShow(std::string ad) { return genericToast(toast, std::move(ad)); }
    void showCoins();
    void offerOnlyWhatAdsCanGive();

    pal::ObjectRef lastCharacter;
    int selected_Arena = 0;
};
