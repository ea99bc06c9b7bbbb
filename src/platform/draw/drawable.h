#pragma once
// The base of everything drawn in the world (sprites, shapes, particles). The
// draw list orders drawables by sortingOrder, then by creation order, so a scene
// builder decides what covers what just as it decides the order of updates.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/creation_order.h"
#include "platform/draw/mesh.h"

namespace pal {

class Drawable : public Component {
public:
    // Higher orders are drawn later, over lower ones.
    int sortingOrder = 0;

    // Position in creation order among the components of the run.
    uint64_t creationSequence() const { return sequence_; }

    // Adds this drawable's triangles, in screen pixels, for a camera whose
    // world-to-screen mapping is `worldToScreen`, round shapes as `round` says.
    virtual void buildMeshes(const glm::mat4& worldToScreen, RoundShapes round, MeshList& out) const = 0;

private:
    uint64_t sequence_ = nextCreationSerial();
};

}  // namespace pal
