#pragma once
// The gallery divers' animation: they stand idle ("isIdle") until the
// carousel rests on one, which then presents itself ("player" is its place
// from 1): a hop, a twirl or a wave, by place. DiverPresentation poses the
// portrait from the state playing.
#include <memory>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace gallery {

std::shared_ptr<const pal::AnimatorController> diverPresentationAnimation();

class DiverPresentation : public pal::Component {
public:
    pal::Handle<pal::Animator> animator;
    void LateUpdate() override;
};

}  // namespace gallery
