#pragma once
// The ring around the control that has the keys' focus, drawn over the UI
// while the keyboard or a gamepad was used last (see ui/focus_navigator.h).
#include <optional>

#include "platform/render/ui_pieces.h"

namespace pal {

class Engine;

// A bright band with a dark rim, so it shows on light and dark panels alike;
// none while the ring is hidden.
std::optional<UiPiece> focusRing(Engine& engine);

// How far the ring reaches out past each side of its control, in
// reference-canvas units: the gap, then the band with its rim.
float focusRingReach();

}  // namespace pal
