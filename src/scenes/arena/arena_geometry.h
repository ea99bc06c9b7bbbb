#pragma once
// Where things stand in every arena, in world units (the water surface is y 0).
// Chosen so that a dive from the lower cliff flies about 2.8 s before it meets
// the water: time enough for three flips at either roll rate with a second to
// spare, and for the half entries to be aimed. The higher cliff of the second
// chance gives about 3.5 s.
#include <glm/glm.hpp>

namespace arena::geometry {

inline constexpr float kSurface = 0.0f;
inline constexpr float kCliffTop[] = {17.0f, 21.0f};
inline constexpr float kCliffEdge = -2.2f;  // x of the cliffs' sea side
inline constexpr float kStandX = -3.4f;     // the run-up of 0.5 s ends near the edge
inline constexpr glm::vec3 kDiveTarget{1.8f, -3.5f, 0.0f};
inline constexpr float kFlightSpeed = 6.0f;  // units per second

// The camera frames both cliffs and the water.
inline constexpr glm::vec3 kCamera{0.0f, 11.0f, -10.0f};
inline constexpr float kCameraHalfHeight = 13.5f;

}  // namespace arena::geometry
