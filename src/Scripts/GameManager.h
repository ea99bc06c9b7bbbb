#pragma once
// The level controller of an arena scene: sets the level up (diver, cliff,
// targets), lets the player start the dive, turns the diver while the roll
// control is held and counts the rotation, judges the water entry, pays the
// coins, grants the second chance and leads out of the level. It sits on the
// scene's main camera object, where the other components of the scene find it.
//
// The work is split by concern over several files: GameManagerSetup.cpp (set-up,
// targets, start of play, leaving), GameManagerFlight.cpp (flight and rolling),
// GameManagerJudging.cpp (judging, replay or next), GameManagerRewards.cpp
// (coins, toast, stars), GameManagerAttempt.cpp (second chance, per-attempt
// keys) and GameManagerStatus.cpp (status and tutorial panels).
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Scripts/DiveJudging.h"
#include "Scripts/JSONReader.h"
#include "Scripts/PanelOperations.h"
#include "Scripts/StoreKeys.h"
#include "Scripts/StoredInt.h"
#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/draw/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class GameManager : public JSONReader, public PanelOperations<GameManager> {
public:
    // The level controller of the active scene: the one on the main camera object.
    static GameManager* current();

    pal::ObjectRef target_Panel;
    pal::ObjectRef result_panel;
    pal::ObjectRef mainPlayer;

private:
    pal::ObjectRef playerPos;
    pal::ObjectRef fallingPlayer;

public:
    pal::ObjectRef destPoints;
    pal::Handle<pal::Animator> fallingPlayerAnimator;
    bool isUserPlaying = false;

private:
    std::string rotationType;
    std::string diveType;

public:
    std::string HalfDiveType;
    pal::SpriteRef crossSPrite;
    pal::ObjectRef replayOrForwardButton;
    pal::Handle<pal::Text> levelHeaderText;
    pal::ObjectRef cliffs;
    pal::ObjectRef playerPosOnCliff;

private:
    float flipCounter = 0;

public:
    std::string control;

private:
    int totalCliffInLevel = 0;

public:
    float playerMovementSpeed = 7;
    glm::vec3 playerDiveTargetPoint{0.0f};
    pal::ObjectRef toast;
    pal::ObjectRef TutorialPanel;
    pal::ObjectRef Exitpanal;
    pal::Template Coin;
    pal::ObjectRef CoinPanel;
    pal::ObjectRef NextButtn;
    pal::ObjectRef HomeButtn;
    pal::Handle<pal::Text> CoinText;
    static inline int i = 0;

private:
    std::vector<pal::ObjectRef> coins;
    int totalCoins = 0;

public:
    std::vector<pal::ObjectRef> Path;
    pal::ObjectRef CheckMark;
    pal::ObjectRef PlayerCtrlr;
    pal::ObjectRef StatusPanel;
    std::array<pal::Handle<pal::Text>, 3> StatusInstructions;
    pal::SpriteRef TickSprite;
    pal::ObjectRef SecondChancePanel;
    std::array<pal::Handle<pal::Text>, 3> ResultPanelInstructions;
    std::string flipCount;  // not set by the scene
    pal::Handle<pal::Image> Point;
    pal::SpriteRef StatusOn;
    pal::SpriteRef StatusOff;
    pal::Handle<pal::Image> statusBtn;
    static inline bool isStatuspnlOpen = true;
    pal::ObjectRef panalOfStatus;

    // Where a missed entry says why: on the second-chance notice, and on the
    // "Failed!" result in the place of its empty stars.
    pal::Handle<pal::Text> secondChanceReason;
    pal::Handle<pal::Text> failedReason;
    pal::ObjectRef resultStarSlots;

    // Where the level shows why its record cannot be played, and the control
    // that would start play (hidden then).
    pal::Handle<pal::Text> levelErrorText;
    pal::ObjectRef playButton;

private:
    bool isFallingplayerActive = false;
    bool isLevelCleared = true;
    // The player asked to leave the level: the automatic second-chance
    // reload must not take them back into it.
    bool playerLeaving = false;

public:
    // The stored "secondChance": 0 on a first try, 1 once the second chance is granted.
    static inline StoredInt secondChance{keys::SecondChance};

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- Set-up and targets ---
    void SelectedCharacter();
    void PlayerSettingOnCliff(int cliffCount);
    void Target();
    void Play();
    void UserGonnaPlay();

    // --- Flight and rolling ---
    void MouseDown();
    void PlayerDiveAnimationCompleted();
    void onClickRoll();
    void MouseExit();
    void CameraMovement();

    // --- Leaving the level ---
    void Home();
    void BackToGallery();
    void ExitGame();
    static void ResetAttemptKeys();

    // --- Judging and rewards ---
    void CheckResult(const std::string& objectEntered);
    // The targets an entry by `objectEntered` would meet now, each target
    // met in an earlier try of this level counting as met.
    judging::Verdict wouldMeet(const std::string& objectEntered) const;
    // The diver while it flies towards the water, or null.
    pal::Object* flyingDiver() const { return isFallingplayerActive ? fallingPlayer.get() : nullptr; }
    void LevelFailed();
    void RewardCoins();
    pal::Routine ToastShow();
    int CoinsOnWin();
    pal::Routine StartCoinAddition();
    void StartCoinAnimation();
    pal::Routine coinAnimation();
    void PanelSound();
    void animate_stars();
    void ReplayOrNext();

    // --- Second chance ---
    void ShowSecondChancePanel();
    void InvokeSecondChance();
    void GiveSecondChance();
    void SecondChanceUpdateStatus();
    void SecondChanceTarget();
    void SetRotationType();
    void UpdateResultPanel();

    // --- Status and tutorial panels ---
    void OpenStatusPanel();
    void CloseStatusPanel();
    void CurrentInstructions();
    void UpdateStatusPanel(const std::string& objectEntered);
    void ToggleStatusBtn();
    void ToggleTutorialActive();
    void TutorialDontShow();

private:
    judging::Targets targets() const;
    // Line k of the result panel's target list, and the image that marks it.
    pal::Object* resultLine(size_t k) const;
    void markResultLine(size_t k, const pal::SpriteRef& sprite) const;
    void markStatusLine(size_t k) const;
    void showCoinBalance() const;
    void showLevelDataError();
    // A statistics event name: product, version, `middle` and the stored level.
    static std::string levelEvent(const char* middle);
    pal::Routine playGate();
};
