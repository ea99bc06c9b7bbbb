#include "platform/ui/screen_wide.h"

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/rect_transform.h"

namespace pal {

void ScreenWide::widen() {
    const Canvas* canvas = ui::rootCanvasOf(object());
    RectTransform* rect = object().getComponent<RectTransform>();
    if (!canvas || !rect) return;
    // Half a unit past each side where there is room: out to the screen's edge
    // whatever the rounding.
    const float room = canvas->roomBeside();
    const float width = room > 0.0f ? 2.0f * room + 1.0f : 0.0f;
    if (rect->sizeDelta().x != width) rect->setSizeDelta({width, rect->sizeDelta().y});
}

}  // namespace pal
