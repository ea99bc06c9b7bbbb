#pragma once
// Widens an element stretched over its root canvas's portrait column to the
// canvas's whole part of the screen: on a wide screen, where the canvas keeps
// its column in the middle, a backdrop (a tap anywhere to go back) reaches the
// sides of the screen too. The element's width beyond its anchors is set to
// the room beside the column, and follows every refit; on a portrait screen
// there is none.
#include "platform/core/component.h"

namespace pal {

class ScreenWide : public Component {
public:
    void Awake() override { widen(); }
    void LateUpdate() override { widen(); }

private:
    void widen();
};

}  // namespace pal
