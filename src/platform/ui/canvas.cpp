#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace pal {

bool Canvas::isRootCanvas() const {
    for (Object* p = object().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    Engine::current().ensureService<UiSystem>().addCanvas(*this);
    RectTransform& rt = RectTransform::of(object());
    // A root canvas's anchors are fractions of the screen: the whole of it
    // unless something (a safe-area panel, awake before or after this) narrows them.
    if (renderMode == RenderMode::ScreenSpaceOverlay && isRootCanvas() && rt.anchorMin() == rt.anchorMax()) {
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({1, 1});
    }
    fit();
}

void Canvas::fit() {
    if (!isRootCanvas()) return;
    RectTransform& rt = RectTransform::of(object());
    if (renderMode == RenderMode::WorldSpace) {
        // Applied when the setting changes only, so a tween may still scale the canvas.
        if (unitsPerPixel != appliedUnitsPerPixel_) {
            appliedUnitsPerPixel_ = unitsPerPixel;
            object().setLocalScale({unitsPerPixel, unitsPerPixel, unitsPerPixel});
        }
        scale_ = unitsPerPixel;
        return;
    }
    appliedUnitsPerPixel_ = 0.0f;
    const int w = Screen::width(), h = Screen::height();
    const float s = Screen::referenceScale();
    if (s <= 0.0f) return;
    scale_ = s;
    // The part of the screen the anchors name, in screen pixels, no wider than
    // the reference layout: on a wide screen the UI keeps its portrait column
    // in the middle, and the world fills the screen beside it.
    const glm::vec2 screen{float(w), float(h)};
    glm::vec2 lo = rt.anchorMin() * screen, hi = rt.anchorMax() * screen;
    const float spare = (hi.x - lo.x) - kReferenceWidth * s;
    roomBeside_ = spare > 0 ? spare * 0.5f / s : 0.0f;
    if (spare > 0) {
        lo.x += spare * 0.5f;
        hi.x -= spare * 0.5f;
    }
    rt.setPivot({0.5f, 0.5f});
    rt.setSizeDelta(glm::max(hi - lo, glm::vec2(0.0f)) / s);
    object().setLocalScale({s, s, 1.0f});
    object().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec2 centre = (lo + hi) * 0.5f;
    object().setPosition({centre.x, centre.y, 0.0f});
}

}  // namespace pal
