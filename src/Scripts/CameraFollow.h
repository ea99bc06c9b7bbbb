#pragma once
// A short follow of the diver by the level's camera. While the diver flies,
// the camera drops after it by a share of its fall since the take-off (at most
// kMaxDrop), easing in; from the entry it settles back onto the arena's
// framing within kSettleSeconds and rests there for the result. It only adds
// an offset to the position the camera has from the framing, after the
// framing has placed it (LateUpdate, on the camera's object), and never
// touches the view's size. A replay holds game time still, so the follow
// rests, and puts its own recorded camera over it (DiveReplay, later in the
// frame).
#include <optional>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class GameManager;
class WaterCollision;

class CameraFollow : public pal::Component {
public:
    static constexpr float kShare = 0.3f;          // of the diver's fall since the take-off
    static constexpr float kMaxDrop = 3.0f;        // world units
    static constexpr float kEaseSeconds = 0.25f;   // how quickly it takes up the diver's fall
    static constexpr float kSettleSeconds = 0.8f;  // from the entry back to the framing

    pal::Handle<GameManager> level;
    pal::Handle<WaterCollision> water;

    // How far below the framing the camera is now (0 or less), in world units.
    float offset() const { return offset_; }
    void LateUpdate() override;

private:
    void follow(float dt);
    void place();

    float offset_ = 0;
    std::optional<float> takeOffY_;
    bool settling_ = false;
    float settleFrom_ = 0, settledFor_ = 0;
    // What this component last wrote, so that a frame in which nothing else
    // placed the camera does not add the offset twice.
    std::optional<float> writtenY_;
    float applied_ = 0;
};
