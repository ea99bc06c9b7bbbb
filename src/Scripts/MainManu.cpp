/*
 * Runs the menu intro as a chain: Start begins the title and play button tweens, the button's
 * completion calls LowerBarPanel, and that schedules PlayBtnAnimation. Without play_Btn the chain
 * never starts, so the bar's icons do not pop in either. The button handlers and the back key work
 * independently of the chain.
 */
#include "Scripts/MainManu.h"

#include "Scripts/GlobalValues.h"
#include "Scripts/LevelSounds.h"
#include "Scripts/OpenLink.h"
#include "Scripts/PersistentObjects.h"
#include "platform/anim/animator.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "shared/StoreKeys.h"
#include "shared/scene_names.h"
#include "shared/settings.h"
#include "shared/store_links.h"

namespace {
pal::TweenParams tween(float time, pal::Ease ease, float delay = 0) {
    pal::TweenParams p;
    p.time = time;
    p.ease = ease;
    p.delay = delay;
    return p;
}
}  // namespace

// The flag is class-wide, so coming back to the menu makes no second ad object.
void MainManu::Awake() { game::createPersistentOnce(Ads, GlobalValues::PrefabInstantiated); }

void MainManu::Start() {
    game::createPersistentOnce(musicprefab, GlobalValues::isMusicLoaded);

    // Needs both elements. The slide waits 0.5 s and takes 0.7 s, so the title rests after about
    // 1.2 s.
    if (title.size() >= 2 && title[0] && title[1])
        pal::Tween::MoveTo(*title[0], title[1]->position(), tween(0.7f, pal::Ease::Spring, 0.5f));

    if (play_Btn) {
        pal::TweenParams grow = tween(1.0f, pal::Ease::Spring);
        grow.onComplete = pal::Completion::call(this, &MainManu::LowerBarPanel);
        pal::Tween::ScaleTo(*play_Btn, glm::vec3(1.0f), grow);
    }

    if (customAdsPanel) customAdsPanel->setActive(false);
}

void MainManu::Update() {
    if (pal::Input::backKeyPressed()) openPanal(ExitPanal.get());
}

void MainManu::LowerBarPanel() {
    pal::Object* bar = lower_Bar.empty() ? nullptr : lower_Bar[0].get();
    // Each icon grows by 1 from the scale it has now; the scene places them at 0.
    for (size_t i = 0; bar && i < bar->childCount(); ++i) {
        pal::Object& icon = *bar->child(i);
        // The target is relative to the current scale: an icon already at 1 would grow to 2.
        // Starts are 0.15 s apart, so icon 2 starts at 0.3 s and ends at 0.8 s.
        pal::Tween::ScaleTo(icon, icon.localScale() + glm::vec3(1.0f), tween(0.5f, pal::Ease::Spring, 0.15f * float(i)));
    }
    // Counted from now, not from the last icon's end: with four or more icons the pulse begins
    // while the later ones still grow.
    Invoke(&MainManu::PlayBtnAnimation, 0.8f);
}

void MainManu::PlayBtnAnimation() {
    if (!play_Btn) return;
    pal::TweenParams pulse = tween(1.0f, pal::Ease::Linear);
    pulse.loop = pal::LoopType::PingPong;
    pal::Tween::ScaleTo(*play_Btn, glm::vec3(1.1f), pulse);
}

void MainManu::PlayerAnimation() {
    if (auto* animator = player ? player->getComponentInChildren<pal::Animator>() : nullptr) animator->Play(0);
}

void MainManu::Play() {
    level_sounds::button();
    pal::Engine::current().loadScene(scene_names::kGallery);
}

void MainManu::DropDownSettingIcons() {
    level_sounds::button();
    if (!SettingBtn) return;
    // Read before the toggle, because the loop below needs the state the panel had.
    const bool wasOpen = SettingBtn->activeInHierarchy();
    SettingBtn->setActive(!wasOpen);
    for (size_t i = 0; i < SettingBtn->childCount(); ++i) {
        pal::Object& icon = *SettingBtn->child(i);
        // Zeroed both ways: opening grows from 0, and closing leaves the icons ready for the next
        // opening.
        icon.setLocalScale(glm::vec3(0.0f));
        // Closing early can leave tweens running or still waiting for their delay, so each icon's
        // tween is stopped.
        if (wasOpen)
            pal::Tween::Stop(icon);
        else
            pal::Tween::ScaleTo(icon, glm::vec3(1.0f), tween(0.4f, pal::Ease::EaseOutExpo, 0.1f * float(i)));
    }
}

void MainManu::RateUs() {
    level_sounds::button();
    // Stored before the link opens, so it records the tap and stays 1 whatever the opener reports.
    pal::Prefs::SetInt(keys::IsRated, 1);
    open_link::open(*this, toast, game::storeLinkFor(pal::app::kPackageIdentifier));
}

void MainManu::LikeUs() {
    level_sounds::button();
    open_link::open(*this, toast,
                    checkPackageAppIsPresent(game::settings::kSocialPackage) ? game::settings::kSocialDeepLink
                                                                             : game::settings::kSocialWebAddress);
}

bool MainManu::checkPackageAppIsPresent(const std::string& package) { return game::packageInstalled(package); }

void MainManu::ExitGame() { pal::app::quit(); }
