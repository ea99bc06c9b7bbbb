/*
 * Builds the flat, bottom-to-top list of UI graphics by picking and sorting the root canvases,
 * then walking each one's object tree depth first. The clip travels down the walk by value, so a
 * mask narrows what lies below it in the tree and leaves its siblings alone. Nothing is kept
 * between calls except a flag that limits a warning to once.
 */
#include "platform/ui/draw_order.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace pal::ui {
namespace {

// The upright box around all four corners, with z dropped, so a rotated element gets a box larger
// than itself.
Rect worldBox(const RectTransform& rt) {
    const auto corners = rt.worldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::fromMinMax(lo, hi);
}

// Boxes that do not meet give an empty box, not a negative one: for 0..10 and 20..30, lo is 20 and
// the upper end is raised from 10 to 20.
Rect intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min);
    return Rect::fromMinMax(lo, glm::max(lo, glm::min(a.max(), b.max())));
}

void walk(Object& obj, DrawItem clip, std::vector<DrawItem>& out) {
    if (!obj.activeInHierarchy() || obj.destroyPending()) return;
    if (auto* inner = obj.getComponent<Canvas>(); inner && !inner->enabled()) return;
    RectTransform* rt = obj.getComponent<RectTransform>();
    if (auto* g = obj.getComponent<Graphic>(); g && g->enabled()) {
        if (rt) {
            DrawItem item = clip;
            item.graphic = g;
            out.push_back(item);
        } else {
            static bool warned = false;
            if (!warned) log::warning("UI graphic on '" + obj.path() + "' has no RectTransform; it is not shown");
            warned = true;
        }
    }
    // Comes after the object's own graphic was added, so a mask clips its children but not itself.
    if (auto* mask = obj.getComponent<RectMask>(); mask && mask->enabled() && rt) {
        const Rect box = worldBox(*rt);
        clip.clip = clip.clipped ? intersect(clip.clip, box) : box;
        clip.clipped = true;
    }
    for (auto& child : obj.children()) walk(*child, clip, out);
}

}  // namespace

std::vector<Canvas*> rootCanvases(Engine& engine, CanvasUse use) {
    std::vector<Canvas*> out;
    if (UiSystem* ui = engine.findService<UiSystem>())
        for (Canvas* c : ui->canvases())
            if (c->use == use && c->isActiveAndEnabled() && !c->object().destroyPending() && c->isRootCanvas())
                out.push_back(c);
    // The sort must be stable: canvases with equal sortingOrder keep the order in which UiSystem
    // lists them.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) return !aOverlay;
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

std::vector<DrawItem> drawList(Engine& engine, CanvasUse use) {
    std::vector<DrawItem> out;
    for (Canvas* c : rootCanvases(engine, use)) {
        DrawItem start;
        start.canvas = c;
        walk(c->object(), start, out);
    }
    return out;
}

}  // namespace pal::ui
