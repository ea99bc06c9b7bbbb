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
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Scripts/DiveJudging.h"
#include "Scripts/JSONReader.h"
#include "Scripts/PanelOperations.h"
#include "shared/StoreKeys.h"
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

    // --- Scene wiring: set by the arena's builders (src/scenes/arena) ---
    // The world.
    pal::ObjectRef cliffs;
    pal::ObjectRef playerPosOnCliff;
    pal::ObjectRef destPoints;
    pal::Template Coin;
    std::vector<pal::ObjectRef> Path;  // the flying coins' way to the balance
    // The panels.
    pal::ObjectRef target_Panel;
    // The target panel's parts: its list (dive, rotation, flips, control).
    pal::ObjectRef targetPanelList;
    std::array<pal::Handle<pal::Text>, 4> targetPanelLines;
    pal::ObjectRef result_panel;
    pal::ObjectRef SecondChancePanel;
    pal::ObjectRef TutorialPanel;
    pal::ObjectRef Exitpanal;
    pal::ObjectRef StatusPanel;
    pal::ObjectRef panalOfStatus;
    pal::ObjectRef CoinPanel;
    pal::ObjectRef PlayerCtrlr;
    pal::ObjectRef toast;
    // The result panel's parts: its title, the target lines (dive, control,
    // flips) with their marks, the level caption and the stars.
    pal::Handle<pal::Text> resultTitle;
    std::array<pal::Handle<pal::Text>, 3> ResultPanelInstructions;
    std::array<pal::Handle<pal::Image>, 3> resultMarks;
    pal::Handle<pal::Text> resultCaption;
    pal::ObjectRef resultStars;
    pal::ObjectRef CheckMark;
    pal::ObjectRef resultStarSlots;
    pal::ObjectRef replayOrForwardButton;  // holds the two faces: REPLAY, then NEXT
    pal::ObjectRef replayFace;
    pal::ObjectRef NextButtn;
    pal::ObjectRef HomeButtn;
    pal::Handle<pal::Text> CoinText;
    // The HUD and the status panel's parts.
    pal::Handle<pal::Text> levelHeaderText;
    std::array<pal::Handle<pal::Text>, 3> StatusInstructions;
    pal::Handle<pal::Image> Point;
    pal::Handle<pal::Image> statusBtn;
    pal::SpriteRef StatusOn;
    pal::SpriteRef StatusOff;
    pal::SpriteRef TickSprite;
    pal::SpriteRef crossSPrite;
    // Where a missed entry says why: on the second-chance notice, and on the
    // "Failed!" result in the place of its empty stars.
    pal::Handle<pal::Text> secondChanceReason;
    pal::Handle<pal::Text> failedReason;
    // Where the level shows why its record cannot be played, and the control
    // that would start play (hidden then).
    pal::Handle<pal::Text> levelErrorText;
    pal::ObjectRef playButton;
    // Whether something over the level has the back key this frame (the
    // replay, while it plays and in the frame it ends); unset: nothing has.
    std::function<bool()> backKeyTaken;

    // --- Play state that the scene's other components read ---
    pal::ObjectRef mainPlayer;  // the running diver, once the level has made it
    pal::Handle<pal::Animator> fallingPlayerAnimator;
    bool isUserPlaying = false;
    std::string HalfDiveType;
    std::string control;
    float playerMovementSpeed = 7;
    glm::vec3 playerDiveTargetPoint{0.0f};
    std::string flipCount;  // not set by the scene
    // Which of the reward's flying coins is on its way: each coin's routine
    // moves it on as that coin sets off along the path. Class-wide; a reward
    // starts it again at 0 (RewardCoins).
    static inline int i = 0;
    static inline bool isStatuspnlOpen = true;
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
    pal::ObjectRef playerPos;
    pal::ObjectRef fallingPlayer;
    std::string rotationType;
    std::string diveType;
    float flipCounter = 0;
    int totalCliffInLevel = 0;
    std::vector<pal::ObjectRef> coins;
    int totalCoins = 0;
    bool isFallingplayerActive = false;
    bool isLevelCleared = true;
    // The player asked to leave the level: the automatic second-chance
    // reload must not take them back into it.
    bool playerLeaving = false;

    judging::Targets targets() const;
    void markResultLine(size_t k, const pal::SpriteRef& sprite) const;
    void markStatusLine(size_t k) const;
    void showCoinBalance() const;
    void showLevelDataError();
    // A statistics event name: product, version, `middle` and the stored level.
    static std::string levelEvent(const char* middle);
    pal::Routine playGate();
};
