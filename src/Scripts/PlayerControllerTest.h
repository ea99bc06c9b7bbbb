#pragma once
// The dive control: while the level controller lets the player act, the first
// finger sets the take-off angle by dragging sideways (shown beside an arrow),
// and lifting it starts the run-up. Half a second into the run-up the control
// hands over to the level controller, which launches the flight.
#include <glm/glm.hpp>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/draw/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class GameManager;

class PlayerControllerTest : public pal::Component {
public:
    // The running diver's animator. The diver is made when the level starts, so
    // a scene that cannot name it leaves it empty and the diver's own is used.
    pal::Handle<pal::Animator> animator;
    float rotationSpeed = 5;  // degrees per canvas unit (a pixel at 1080 x 1920) of horizontal offset per second

private:
    float maxRotationAngle = 15;
    float currentRotation = 0;
    glm::vec2 initialTouchPosition{0.0f};

public:
    bool ismouseDown = true;
    pal::Handle<pal::Text> Degree;
    pal::Handle<pal::Image> Arrow;
    // Element 0 for the scene "Gameplay1", element 1 for every other level scene.
    std::vector<pal::SpriteRef> ArrowSprite;

private:
    bool isPlayerDive = false;
    // The aiming touch began on open sky while the player could act; a touch
    // that began on a control (or before play) is the control's, not the dive's.
    bool touchFromSky = false;

public:
    pal::Handle<GameManager> gameManager;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void MouseDown();
    void onDragComplete();
    void invoked();
};
