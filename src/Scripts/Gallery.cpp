/*
 * Prepares the gallery scene and handles its rating prompt and its way back to the menu. Awake
 * grants diver 0 once, guarded by a stored flag. Start clears the attempt keys, shows the stored
 * coins, withdraws offers that need advertisements when there are none, and may schedule the
 * rating panel.
 */
#include "Scripts/Gallery.h"

#include "Scripts/GameManager.h"
#include "Scripts/GlobalValues.h"
#include "Scripts/LevelSounds.h"
#include "Scripts/OpenLink.h"
#include "Scripts/PersistentObjects.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "shared/StoreKeys.h"
#include "shared/scene_names.h"
#include "shared/settings.h"

void Gallery::Awake() {
    // The very first run grants the first diver.
    if (pal::Prefs::GetInt(keys::IsValueSet, 0) == 0) {
        pal::Prefs::SetInt(keys::Character(0), 1);
        pal::Prefs::SetInt(keys::IsValueSet, 1);
    }
}

void Gallery::Start() {
    game::ensurePersistentObjects();
    GameManager::ResetAttemptKeys();
    showCoins();
    offerOnlyWhatAdsCanGive();
    // Once per run, and only after a return from a level.
    if (GlobalValues::TempLevel >= 1 && !GlobalValues::isRatePnlShown) {
        GlobalValues::TempLevel = 0;
        // The routine waits one second by itself; Start carries on without it.
        StartCoroutine(RatingPanalOpen());
        GlobalValues::isRatePnlShown = true;
    }
}

void Gallery::Update() {
    // The back key takes the same path as a press on the button, click sound included.
    if (pal::Input::backKeyPressed()) LoadScene();
}

void Gallery::showCoins() {
    if (coins_Text) coins_Text->text = std::to_string(pal::Prefs::GetInt(keys::Coins, 0));
}

pal::Routine Gallery::RatingPanalOpen() {
    co_await pal::WaitForSeconds{1.0f};
    openPanal(ratepanal.get());
}

void Gallery::RateGame() {
    level_sounds::button();
    open_link::open(*this, toast, game::settings::storeWebPage(pal::app::kPackageIdentifier));
    // The panel closes whatever comes of opening the store page.
    closepanel(ratepanal.get());
}

void Gallery::LoadScene() {
    level_sounds::button();
    pal::Engine::current().loadScene(scene_names::kMenu);
}
