#pragma once
// The one definition of what the world draws and in which order. Every drawing
// back-end (the window, the off-screen pictures) asks this for its meshes.
#include <vector>

#include "platform/draw/drawable.h"
#include "platform/draw/mesh.h"

namespace pal {

class Engine;
class Camera;

class DrawList {
public:
    // Every active and enabled drawable of the active and the persistent scene,
    // by sortingOrder, then by creation order.
    static std::vector<const Drawable*> collect(Engine& engine);
    // Their meshes as `camera` sees them on the current screen, in that order.
    static MeshList worldMeshes(Engine& engine, const Camera& camera, RoundShapes round);
};

}  // namespace pal
