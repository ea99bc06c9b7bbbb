/*
 * Decides which controls key focus can land on by walking the active objects under the root
 * canvases and testing each candidate against one draw list. The walk in collect files each
 * reachable control under its nearest group, focusPanel picks one group from the result, and
 * readingOrder sorts that group's controls into rows. Nothing is cached: each call recomputes from
 * the scene, and the FocusPanel returned holds raw pointers, so it must not outlive the controls
 * it names.
 */
#include "platform/ui/focus_order.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/focus.h"
#include "platform/ui/hit_test.h"

namespace pal::ui {
namespace {

struct Placed {
    Object* control;
    Rect box;
    glm::vec2 centre() const { return box.min + box.size * 0.5f; }
};

struct Group {
    FocusGroup* group;
    std::vector<Placed> controls;
};

// An object counts as within itself, and a null `obj` gives false.
bool within(const Object* obj, const Object* ancestor) {
    for (; obj; obj = obj->parent())
        if (obj == ancestor) return true;
    return false;
}

// A control a player could tap now: responsive, with a size on the screen,
// and on top at its centre.
std::optional<Placed> reachable(Object& obj, const std::vector<DrawItem>& items) {
    const Button* button = obj.getComponent<Button>();
    const Focusable* focusable = obj.getComponent<Focusable>();
    const bool takesFocus = (button && button->responsive()) || (focusable && focusable->isActiveAndEnabled());
    if (!takesFocus) return std::nullopt;
    Placed p{&obj, {}};
    // This call also fills p.box, so it has to come before p.centre() is used for the hit test.
    if (!untappable(obj, p.box).empty()) return std::nullopt;
    const Hit hit = hitTest(items, p.centre());
    // A button must take the tap itself; another element must not be covered.
    const bool onTop = button ? hit.button == button : !hit.target || within(hit.target, &obj);
    if (!onTop) return std::nullopt;
    return p;
}

// Every shown group in drawing order, each with its reachable controls;
// `group` is the index of the nearest group above `obj`, or -1.
void collect(Object& obj, long group, std::vector<Group>& groups, const std::vector<DrawItem>& items) {
    if (!obj.activeInHierarchy()) return;
    // A group on this object takes over the object itself and everything below it from any outer
    // group. The group is passed down as an index, because a later push_back may move the vector's
    // elements.
    if (auto* g = obj.getComponent<FocusGroup>(); g && g->isActiveAndEnabled()) {
        groups.push_back({g, {}});
        group = long(groups.size()) - 1;
    }
    if (group >= 0)
        if (auto p = reachable(obj, items)) groups[size_t(group)].controls.push_back(*p);
    for (auto& child : obj.children()) collect(*child, group, groups, items);
}

FocusPanel readingOrder(FocusGroup* group, std::vector<Placed> controls) {
    std::sort(controls.begin(), controls.end(),
              [](const Placed& a, const Placed& b) { return a.centre().y > b.centre().y; });
    FocusPanel out{group, {}, {}};
    size_t rowStart = 0;
    while (rowStart < controls.size()) {
        const Placed& first = controls[rowStart];
        size_t rowEnd = rowStart + 1;
        while (rowEnd < controls.size()) {
            const Placed& next = controls[rowEnd];
            const float halfHeight = std::min(first.box.size.y, next.box.size.y) * 0.5f;
            // Each control is compared with the first of its row, not with its neighbour, so a row
            // cannot drift downwards. With heights of 100 and centres at y 500, 460 and 440, the
            // second joins (40 is within 50) and the third starts a new row (60 is not), though it
            // lies only 20 below the second.
            if (first.centre().y - next.centre().y > halfHeight) break;
            ++rowEnd;
        }
        std::sort(controls.begin() + long(rowStart), controls.begin() + long(rowEnd),
                  [](const Placed& a, const Placed& b) { return a.centre().x < b.centre().x; });
        for (size_t i = rowStart; i < rowEnd; ++i) {
            out.order.push_back(controls[i].control);
            out.boxes.push_back(controls[i].box);
        }
        rowStart = rowEnd;
    }
    return out;
}

}  // namespace

Object* FocusPanel::start() const {
    if (!group) return order.empty() ? nullptr : order.front();
    for (const ObjectRef& main : group->mainActions)
        if (std::find(order.begin(), order.end(), main.get()) != order.end()) return main.get();
    for (const ObjectRef& main : group->mainActions)
        if (main && main->activeInHierarchy()) return nullptr;  // still to grow in or to wake up
    return order.empty() ? nullptr : order.front();
}

FocusPanel focusPanel(Engine& engine) {
    const std::vector<DrawItem> items = drawList(engine);
    std::vector<Group> groups;
    for (Canvas* canvas : rootCanvases(engine)) collect(canvas->object(), -1, groups, items);
    // Groups were stored in drawing order, parents before children, so searching from the back
    // finds the topmost first. One without reachable controls is passed over.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        if (!it->controls.empty()) return readingOrder(it->group, std::move(it->controls));
    return {};
}

std::optional<glm::vec2> fingerSpot(Engine& engine) {
    Object* spot = nullptr;
    auto look = [&](auto& self, Object& obj) -> void {
        if (!obj.activeInHierarchy()) return;
        // Each match overwrites the one before, which leaves the last in drawing order.
        if (auto* s = obj.getComponent<FingerSpot>(); s && s->isActiveAndEnabled()) spot = &obj;
        for (auto& child : obj.children()) self(self, *child);
    };
    for (Canvas* canvas : rootCanvases(engine)) look(look, canvas->object());
    return spot ? screenCenter(*spot) : std::nullopt;
}

}  // namespace pal::ui
