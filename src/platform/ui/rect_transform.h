#pragma once
// The layout of a UI element inside its parent's rectangle: the anchors are
// fractions of the parent's rectangle, the pivot a fraction of the element's
// own. The element's size is the anchors' span plus sizeDelta.
//
// The object's localPosition is the single truth for where the element sits:
// it is the pivot's position in the parent's space. anchoredPosition is that
// position measured from the anchors' reference point, derived on every read
// and written through to localPosition, so a tween that moves a UI object with
// Object::setPosition and code that sets anchoredPosition always agree.
//
// Changing anchors, pivot or size keeps the anchoredPosition of the element
// and of everything under it, as the editor of a mobile engine does; so does a
// change of screen size, when the canvas is refitted.
#include <array>
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace pal {

class RectTransform : public Component {
public:
    // The RectTransform of `obj`, added with the defaults when it has none.
    static RectTransform& of(Object& obj);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(glm::vec2 a);
    void setAnchorMax(glm::vec2 a);
    void setPivot(glm::vec2 p);
    void setSizeDelta(glm::vec2 s);

    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);

    // The element's rectangle in its own space (the pivot is the origin).
    Rect rect() const;
    // The parent's rectangle in the parent's space; empty when the parent has no RectTransform.
    Rect parentRect() const;
    // The corners in world space: bottom-left, top-left, top-right, bottom-right.
    // On an overlay canvas world space is screen pixels.
    std::array<glm::vec3, 4> worldCorners() const;

private:
    // Where anchoredPosition is measured from, in the parent's space.
    glm::vec2 anchorReference() const;
    void placeAt(glm::vec2 anchored);
    // Runs `change` while keeping the anchoredPosition of this element and of
    // every element below it.
    template <class Change>
    void keepingLayout(Change&& change);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace pal
