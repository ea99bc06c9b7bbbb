/*
 * Gathers the drawables of both scenes, sorts them, and lets each append its triangles to one
 * list, so the order of the meshes is the order of painting.
 */
#include "platform/draw/draw_list.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/draw/camera.h"

namespace pal {

// The pointers are borrowed from the objects' components, so the list must not outlive them.
std::vector<const Drawable*> DrawList::collect(Engine& engine) {
    std::vector<const Drawable*> out;
    auto visit = [&](Object& obj) {
        if (!obj.activeInHierarchy()) return;
        for (auto& c : obj.components())
            if (auto* d = dynamic_cast<const Drawable*>(c.get()); d && d->isActiveAndEnabled()) out.push_back(d);
    };
    if (Scene* active = engine.activeScene()) active->forEach(visit);
    engine.persistentScene().forEach(visit);
    // std::sort does not keep equal elements in place, so the creation sequence has to settle
    // ties.
    std::sort(out.begin(), out.end(), [](const Drawable* a, const Drawable* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationSequence() < b->creationSequence();
    });
    return out;
}

MeshList DrawList::worldMeshes(Engine& engine, const Camera& camera, RoundShapes round) {
    const glm::mat4 worldToScreen = camera.worldToScreenMatrix();
    MeshList meshes;
    for (const Drawable* d : collect(engine)) d->buildMeshes(worldToScreen, round, meshes);
    return meshes;
}

}  // namespace pal
