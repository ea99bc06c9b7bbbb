#pragma once
// The menu diver's idle clip ends by asking the menu to play it again from
// its start, as an animation event at the clip's last frame would.
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

class MainManu;

class MenuDiverLoop : public pal::Component {
public:
    pal::Handle<MainManu> menu;
    pal::Handle<pal::Animator> animator;

    void LateUpdate() override;
};
