/*
 * Derives an element's rectangle and anchored position from its parent's rectangle on each read,
 * with nothing cached. Sizes therefore resolve up the chain of parents, and a change to one
 * element alters the reference points of those below it. The setters deal with this by recording
 * the anchored positions of the whole subtree, making the change, then writing the local positions
 * anew.
 */
#include "platform/ui/rect_transform.h"

#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace pal {
namespace {
// Objects without a RectTransform are not recorded, but their children are still visited.
void collect(Object& obj, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
    if (auto* rt = obj.getComponent<RectTransform>()) out.emplace_back(rt, rt->anchoredPosition());
    for (auto& child : obj.children()) collect(*child, out);
}
}  // namespace

RectTransform& RectTransform::of(Object& obj) {
    if (auto* rt = obj.getComponent<RectTransform>()) return *rt;
    return obj.addComponent<RectTransform>();
}

template <class Change>
void RectTransform::keepingLayout(Change&& change) {
    std::vector<std::pair<RectTransform*, glm::vec2>> kept;
    // This has to come before the change: anchored positions are computed from the current
    // anchors, pivots and sizes, so the old values could not be read afterwards.
    collect(object(), kept);
    change();
    // A child's anchor reference depends on its parent's size and pivot only,
    // never on the parent's position, so the order of re-placing is free.
    for (auto& [rt, anchored] : kept) rt->placeAt(anchored);
}

// An equal value returns early and spares the walk over the subtree; the other setters do the
// same.
void RectTransform::setAnchorMin(glm::vec2 a) {
    if (a != anchorMin_) keepingLayout([&] { anchorMin_ = a; });
}
void RectTransform::setAnchorMax(glm::vec2 a) {
    if (a != anchorMax_) keepingLayout([&] { anchorMax_ = a; });
}
void RectTransform::setPivot(glm::vec2 p) {
    if (p != pivot_) keepingLayout([&] { pivot_ = p; });
}
void RectTransform::setSizeDelta(glm::vec2 s) {
    if (s != sizeDelta_) keepingLayout([&] { sizeDelta_ = s; });
}

// With the empty rectangle the anchors have no effect: the size is sizeDelta alone and the
// reference point is the parent's origin.
Rect RectTransform::parentRect() const {
    Object* parent = object().parent();
    RectTransform* prt = parent ? parent->getComponent<RectTransform>() : nullptr;
    return prt ? prt->rect() : Rect{};
}

Rect RectTransform::rect() const {
    const Rect p = parentRect();
    // In a parent 400 wide, anchors at 0.25 and 0.75 with a sizeDelta of 20 give 400 * 0.5 + 20 =
    // 220. With the pivot at 0.5 the rectangle then runs from -110 to 110.
    const glm::vec2 size = p.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_ * size, size};
}

glm::vec2 RectTransform::anchorReference() const {
    const Rect p = parentRect();
    // The pivot picks the point between the two anchors. For a parent running from -200 to 200 and
    // anchors 0.25 and 0.75, pivot 0 gives -100 and pivot 1 gives 100.
    return p.min + p.size * glm::mix(anchorMin_, anchorMax_, pivot_);
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(object().localPosition()) - anchorReference();
}

void RectTransform::setAnchoredPosition(glm::vec2 p) { placeAt(p); }

void RectTransform::placeAt(glm::vec2 anchored) {
    const glm::vec2 local = anchorReference() + anchored;
    // Layout is flat, so the depth already set on the object is kept.
    object().setLocalPosition({local, object().localPosition().z});
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const glm::mat4 m = object().localToWorld();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    const glm::vec2 lo = r.min, hi = r.max();
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

}  // namespace pal
