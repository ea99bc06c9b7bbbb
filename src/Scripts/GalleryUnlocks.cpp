// The gallery's diver selection: select an unlocked diver, unlock one with
// coins, the purchase panel and its rewarded advertisement, and the divers'
// presentation animation.
#include "Scripts/Gallery.h"

#include <functional>

#include "Scripts/CoinBalance.h"
#include "Scripts/LevelSounds.h"
#include "Scripts/MyGlobalValues.h"
#include "Scripts/ScrollRect/ScrollRectSnapController.h"
#include "shared/StoreKeys.h"
#include "platform/anim/animator.h"
#include "platform/i18n/reword.h"
#include "platform/i18n/tr.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"

namespace {

pal::Animator* diverAnimator(pal::Object* element) {
    pal::Object* model = element ? element->child(0) : nullptr;
    return model ? model->getComponent<pal::Animator>() : nullptr;
}

}  // namespace

int Gallery::CurrentPlayerCost() const { return priceOf(ScrollObject ? ScrollObject->currentCharacter : 0); }

void Gallery::CheckPlayerUnlock() {
    level_sounds::button();
    // The tap acts on the diver the button shows, wherever the carousel has
    // moved on to since: its select face, its price and its unlock key.
    const int diver = ScrollObject ? ScrollObject->shownCharacter() : -1;
    if (diver < 0) return;  // the button shows no diver yet
    pal::Object* selectFace = selectionButton ? selectionButton->child(0) : nullptr;
    const bool selectShown = selectFace && selectFace->activeInHierarchy();
    const bool unlocked = pal::Prefs::GetInt(keys::Character(diver), 0) == 1;
    if (selectShown != unlocked) {
        // The face is behind the stored lock state: show the right one, act on nothing.
        ScrollObject->setSelectBtnCtrl();
        return;
    }
    if (unlocked) {
        Selected_Player();
        return;
    }
    const int coins = pal::Prefs::GetInt(keys::Coins, 0);
    const int price = priceOf(diver);
    if (coins < price) {
        if (purchasingPanel) {
            pal::TweenParams open;
            open.time = 1;
            open.ease = pal::Ease::Spring;
            pal::Tween::ScaleTo(*purchasingPanel, glm::vec3(1.0f), open);
        }
        return;
    }
    pal::Prefs::SetInt(keys::Coins, coins - price);
    showCoins();
    StartCoroutine(ToastShow(pal::tr("Successfully Unlocked")));
    pal::Prefs::SetInt(keys::Character(diver), 1);
    ScrollObject->setSelectBtnCtrl();
}

void Gallery::Selected_Player() {
    // The level loads the stored selection: make it the diver being selected.
    if (const int diver = ScrollObject ? ScrollObject->shownCharacter() : -1; diver >= 0)
        MyGlobalValues::selected_Player = diver;
    for (pal::Object* o : {player_Selection.get(), playerMovementBtn.get(), selectionButton.get()})
        if (o) o->setActive(false);
    if (arenaTitle) arenaTitle->setActive(true);
    Invoke(&Gallery::ShowArenaSelectionPanel, 0.6f);
}

void Gallery::HidePurchasePanel() {
    if (purchasingPanel) {
        pal::TweenParams close;
        close.time = 0.5f;
        close.ease = pal::Ease::Linear;
        pal::Tween::ScaleTo(*purchasingPanel, glm::vec3(0.0f), close);
    }
    if (selectionButton) selectionButton->setActive(true);
}

namespace {

// Shows a rewarded advertisement, a video where one is ready, else a rewarded
// interstitial; false when neither can be shown.
bool showRewarded(const std::function<void(bool watched)>& done) {
    pal::AdService& ads = pal::services::ads();
    if (ads.isRewardedVideoAvailable())
        ads.showRewardedVideo(done);
    else if (ads.isRewardedInterstitialAvailable())
        ads.showRewardedInterstitial(done);
    else
        return false;
    return true;
}

}  // namespace

// The diver the button shows is unlocked for an advertisement watched to its
// end, with no coins charged; one closed early unlocks nothing.
void Gallery::WatchAdToUnlockItem() {
    HidePurchasePanel();
    const int diver = ScrollObject ? ScrollObject->shownCharacter() : -1;
    const bool shown = diver >= 0 && showRewarded([self = pal::Handle<Gallery>(this), diver](bool watched) {
        if (!watched) return;
        UnlockWatchedDiver(diver);
        if (!self) return;
        if (self->ScrollObject) self->ScrollObject->setSelectBtnCtrl();
        self->StartCoroutine(self->ToastShow(pal::tr("Successfully Unlocked")));
    });
    if (!shown) StartCoroutine(ToastShow(pal::tr("Ad Not Loaded")));
}

void Gallery::UnlockWatchedDiver(int diver) { pal::Prefs::SetInt(keys::Character(diver), 1); }

void Gallery::RewardedAd() {
    const bool shown = showRewarded([self = pal::Handle<Gallery>(this)](bool watched) {
        if (self)
            self->rewardedEvent(watched);
        else if (watched)
            CreditRewardCoins();
    });
    if (!shown) StartCoroutine(ToastShow(pal::tr("Video Ad is not loaded. Please check your Internet Connection.")));
}

void Gallery::rewardedEvent(bool isdone) {
    if (isdone) RewardCoins();
}

void Gallery::CreditRewardCoins() { coin_balance::add(kRewardCoins); }

void Gallery::RewardCoins() {
    CreditRewardCoins();
    showCoins();
    StartCoroutine(ToastShow(pal::fill(pal::trn("You Rewarded {n} Coin", "You Rewarded {n} Coins", 20), {{"n", pal::i18n::number(20)}})));
}

void Gallery::offerOnlyWhatAdsCanGive() {
    if (pal::services::ads().offersAdvertisements()) return;
    for (const pal::ObjectRef& offer : adOffers)
        if (offer) offer->setActive(false);
    if (purchaseMessage) pal::i18n::showMessage(*purchaseMessage, kNoAdsMessage);
}

void Gallery::PlayerOnPoint(pal::Object* selectedCharacter) {
    if (pal::Animator* animator = diverAnimator(selectedCharacter)) {
        animator->SetBool("isIdle", false);
        animator->SetInteger("player", int(selectedCharacter->siblingIndex()) + 1);
    }
    lastCharacter = selectedCharacter;
}

void Gallery::NoPlayerOnPoint() {
    // Nothing has been presented yet (or it is gone): there is nothing to send back to idle.
    if (pal::Animator* animator = diverAnimator(lastCharacter.get())) {
        animator->SetBool("isIdle", true);
        animator->SetInteger("player", 0);
    }
}
