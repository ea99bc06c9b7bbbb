#include "scenes/menu/menu_diver_loop.h"

#include "Scripts/MainManu.h"

void MenuDiverLoop::LateUpdate() {
    // Animators have run by now: a state past its first play has reached its last frame.
    if (menu && animator && animator->currentState().normalizedTime >= 1) menu->PlayerAnimation();
}
