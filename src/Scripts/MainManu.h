#pragma once
// The main menu's controller. On the first entry of a run it makes the ad and
// music objects; every time it plays the intro (the title slides in, the play
// button grows, the lower bar's icons pop in one after another, then the play
// button pulses) and serves the menu's buttons: play, the settings drop-down,
// rate the game, the maker's social page and exit. The back key opens the exit
// panel.
#include <string>
#include <vector>

#include "Scripts/PanelOperations.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

class MenuDiverLoop;

class MainManu : public pal::Component, public PanelOperations<MainManu> {
public:
    // Element 0 slides in to the world position of element 1.
    std::vector<pal::ObjectRef> title;
    pal::ObjectRef play_Btn;
    // The children of element 0 are the lower bar's icons.
    std::vector<pal::ObjectRef> lower_Bar;
    // The menu diver: its animator hears PlayerAnimation.
    pal::ObjectRef player;
    // The settings drop-down: its children are the settings icons.
    pal::ObjectRef SettingBtn;
    pal::ObjectRef ExitPanal;
    pal::ObjectRef customAdsPanel;
    pal::ObjectRef toast;
    pal::Template Ads;
    pal::Template musicprefab;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Bound to the menu's buttons.
    void Play();
    void LikeUs();
    void RateUs();
    void DropDownSettingIcons();
    void ExitGame();

private:
    friend class MenuDiverLoop;  // the menu diver's animation calls PlayerAnimation

    // Completion call of the play button's grow.
    void LowerBarPanel();
    // Delayed call: the play button's endless pulse.
    void PlayBtnAnimation();
    void PlayerAnimation();
    bool checkPackageAppIsPresent(const std::string& package);
    pal::Routine ToastShow(std::string ad) { return genericToast(toast, std::move(ad)); }
};
