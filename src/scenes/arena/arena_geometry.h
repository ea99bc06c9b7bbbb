#pragma once
// Where things stand in every arena, in world units (the water surface is y 0).
// Chosen so that a dive from the lower cliff flies about 2.8 s before it meets
// the water: time enough for three flips at either roll rate with about a
// second to spare, and for the half entries to be aimed. The higher cliff of
// the second chance gives about 3.4 s.
#include <glm/glm.hpp>

namespace arena::geometry {

inline constexpr float kSurface = 0.0f;
inline constexpr float kCliffTop[] = {15.0f, 18.5f};
inline constexpr float kCliffEdge = -2.2f;  // x of the cliffs' sea side
inline constexpr float kStandX = -3.4f;     // the run-up of 0.5 s ends near the edge
inline constexpr glm::vec3 kDiveTarget{2.4f, -3.5f, 0.0f};
// Units per second. A roll held into the water stops at the splash; at this
// speed that happens inside a part's share of the turn, not at its edge, where
// it would leave a window of a frame or two just before it.
inline constexpr float kFlightSpeed = 5.4f;
// Where a dive from the lower cliff meets the water, for the aim marker: the
// run-up ends about 1.2 units on from the stand point, 1.5 above it, and the
// spread-out diver's lowest part hangs about a unit below its waist. Which
// part that is moves the splash up to about 0.7 either way.
inline constexpr float kEntryReach = 1.0f;
inline constexpr float kEntryX =
    -2.2f + (kDiveTarget.x + 2.2f) * (16.5f - kEntryReach) / (16.5f - kDiveTarget.y);
inline constexpr float kEntrySpread = 0.75f;

// The camera frames both cliffs and a band of sea deep enough that the water
// line, the aim marker and the splash stay clear above a banner along the
// bottom of the screen, with room above the higher cliff for the diver under
// the top strip: from 5.5 under the surface to 25.5 above it, over the height
// of the safe area (the whole screen without one).
inline constexpr float kViewBottom = -5.5f;
inline constexpr float kViewTop = 25.5f;
inline constexpr float kCameraZ = -10.0f;
// How deep the sea is drawn: past the bottom of the view.
inline constexpr float kSeaDepth = 10.0f;

}  // namespace arena::geometry
