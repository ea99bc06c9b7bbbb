/*
 * Turns the first finger's drag into an angle and its release into the run-up. While ismouseDown
 * is true, LateUpdate feeds touches to MouseDown; lifting an aiming finger clears it, and later
 * frames call onDragComplete instead. That starts the run and, once invoked() has set
 * isPlayerDive, passes each call on to the level controller's MouseDown. Without a level
 * controller nothing happens.
 */
#include "Scripts/PlayerControllerTest.h"

#include <algorithm>

#include "Scripts/GameManager.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/i18n/tr.h"
#include "platform/input/input.h"
#include "platform/ui/hit_test.h"
#include "shared/scene_names.h"

namespace {
pal::Animator* animatorOf(const pal::ObjectRef& o) { return o ? o->getComponent<pal::Animator>() : nullptr; }
}  // namespace

void PlayerControllerTest::Start() {
    gameManager = GameManager::current();
    GameManager* gm = gameManager.get();
    if (!gm) return;
    if (!animator) animator = animatorOf(gm->mainPlayer);

    if (pal::Image* point = gm->Point.get())
        if (pal::Object* holder = point->object().parent()) {
            // Only x changes: a dive target at x = 5 puts the holder at 4.57, with its y and z
            // kept.
            const glm::vec3 at = holder->position();
            holder->setPosition({gm->playerDiveTargetPoint.x - 0.43f, at.y, at.z});
        }

    pal::Scene* scene = pal::Engine::current().activeScene();
    const bool first = scene && scene->name() == scene_names::kArenas[0];
    const size_t sprite = first ? 0 : 1;
    if (Arrow && sprite < ArrowSprite.size()) Arrow->sprite = ArrowSprite[sprite];
    if (Degree) Degree->color = first ? pal::Color::white() : pal::Color::black();
}

void PlayerControllerTest::Update() {
    if (pal::Input::GetMouseButtonUp(0)) onDragComplete();
}

void PlayerControllerTest::LateUpdate() {
    GameManager* gm = gameManager.get();
    if (!gm || !gm->isUserPlaying) return;
    if (ismouseDown)
        MouseDown();
    else
        onDragComplete();
}

void PlayerControllerTest::MouseDown() {
    if (pal::Input::touchCount() < 1) return;
    const pal::Touch touch = pal::Input::GetTouch(0);
    switch (touch.phase) {
    case pal::TouchPhase::Began:
        initialTouchPosition = touch.position;
        // Decided once per touch, so sliding off a control onto the sky does not start aiming.
        touchFromSky = !pal::ui::hitTest(touch.position).target;
        break;
    case pal::TouchPhase::Moved: {
        if (!touchFromSky) break;
        if (animator) animator->SetBool("ismakingAngle", true);
        // In canvas units, so that the same drag reads the same on every screen.
        const float pixelsPerUnit = pal::Screen::referenceScale();
        // Measured from where the touch began, not from the last frame; the lower bound keeps a
        // zero scale from dividing.
        const float offset = (touch.position.x - initialTouchPosition.x) / std::max(pixelsPerUnit, 1e-3f);
        // The offset acts as a turning speed: 30 units right at the default speed 5 adds 2.5
        // degrees in a 1/60 s frame, and a drag left of the start lowers the angle. A new touch
        // continues from the angle reached.
        currentRotation = std::clamp(currentRotation + offset * rotationSpeed * pal::Time::deltaTime(), 0.0f,
                                     maxRotationAngle);
        if (Degree) Degree->text = pal::fill(pal::tr("{angle} \u00B0"), {{"angle", pal::i18n::number(int(currentRotation))}});
        break;
    }
    case pal::TouchPhase::Ended:
        // A lift without any drag also starts the run, at the current angle.
        if (!touchFromSky) break;
        touchFromSky = false;
        if (animator) animator->SetBool("CanRun", true);
        if (GameManager* gm = gameManager.get(); gm && gm->Point) gm->Point->object().setActive(false);
        ismouseDown = false;
        break;
    // ismouseDown stays true here, so the player can aim again with a new touch.
    case pal::TouchPhase::Canceled:
        touchFromSky = false;
        break;
    case pal::TouchPhase::Stationary:
        break;
    }
}

void PlayerControllerTest::onDragComplete() {
    if (ismouseDown) return;
    GameManager* gm = gameManager.get();
    if (!gm) return;
    if (isPlayerDive) gm->MouseDown();
    // Until the half second is over, this branch runs on every call, so several delayed calls may
    // be pending; each just sets the same flag.
    if (gm->isUserPlaying && !isPlayerDive) {
        if (pal::Animator* runner = animatorOf(gm->mainPlayer)) runner->SetBool("CanRun", true);
        Invoke(&PlayerControllerTest::invoked, 0.5f);
        gm->CameraMovement();
    }
}

void PlayerControllerTest::invoked() { isPlayerDive = true; }
