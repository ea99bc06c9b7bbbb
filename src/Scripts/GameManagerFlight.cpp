// The flight from the cliff to the water and the rolling on the way.
#include "Scripts/GameManager.h"
#include "Scripts/LevelSounds.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"

namespace {
constexpr const char* kRolling = "Rolling";
// How fast the diver turns while the roll control is held, in degrees a
// second: a reverse flip turns a little faster than a forward one.
constexpr float kForwardRollRate = 500;
constexpr float kReverseRollRate = 525;
}

void GameManager::Update() {
    // Handled before the flight checks below, so the back key also works while the diver still
    // stands on the cliff. When backKeyTaken is set and returns true, the exit panel stays closed.
    if (pal::Input::backKeyPressed() && !(backKeyTaken && backKeyTaken())) openPanal(Exitpanal.get());

    pal::Animator* animator = fallingPlayerAnimator.get();
    if (!isFallingplayerActive || !animator || !animator->GetBool(kRolling) || !fallingPlayer) return;
    glm::vec3 axis;
    float rate;
    if (rotationType == "Forward") {
        axis = {0, 0, -1};
        rate = kForwardRollRate;
    } else if (rotationType == "Reverse") {
        axis = {0, 0, 1};
        rate = kReverseRollRate;
    } else {
        return;
    }
    // At 500 degrees a second a frame of 1/60 second turns the diver about 8.3 degrees, and a full
    // forward flip takes 0.72 seconds.
    const float degrees = rate * pal::Time::deltaTime();
    fallingPlayer->rotateWorld(axis, degrees);
    // Grows in both directions, since only the axis carries the sign; the judging counts flips
    // from this total.
    flipCounter += degrees;
}

void GameManager::MouseDown() { PlayerDiveAnimationCompleted(); }

void GameManager::PlayerDiveAnimationCompleted() {
    // A second press during the flight must not start the dive again from the cliff.
    if (isFallingplayerActive) return;
    if (!fallingPlayer || !mainPlayer) {
        pal::log::warning("the level has no diver to launch");
        return;
    }
    // The falling diver is placed before it is shown and the standing one is hidden in the same
    // call, so the two swap at the launch point.
    fallingPlayer->setPosition(playerPos ? playerPos->position() : mainPlayer->position());
    fallingPlayer->setActive(true);
    mainPlayer->setActive(false);
    pal::TweenParams p;
    p.speed = playerMovementSpeed;
    p.ease = pal::Ease::Linear;
    pal::Tween::MoveTo(*fallingPlayer, playerDiveTargetPoint, p);
    isFallingplayerActive = true;
    level_sounds::takeOff();
}

// Only raises the animator's flag. The turning itself is done by Update, which also waits until
// the diver has left the cliff.
void GameManager::onClickRoll() {
    if (fallingPlayer && isUserPlaying && fallingPlayerAnimator) fallingPlayerAnimator->SetBool(kRolling, true);
}

void GameManager::MouseExit() {
    if (fallingPlayerAnimator) fallingPlayerAnimator->SetBool(kRolling, false);
}

void GameManager::CameraMovement() {
    if (totalCliffInLevel != 2) return;
    pal::Object* camera = pal::Engine::current().mainCameraObject();
    if (pal::Animator* animator = camera ? camera->getComponent<pal::Animator>() : nullptr)
        animator->SetBool("CamZoomOut", true);
}
