#include "scenes/arena/safe_area_framing.h"

#include <algorithm>

#include "platform/app/screen.h"
#include "platform/core/object.h"
#include "platform/draw/camera.h"

namespace arena {

void SafeAreaFraming::frame() {
    pal::Camera* camera = object().getComponent<pal::Camera>();
    const float w = float(pal::Screen::width()), h = float(pal::Screen::height());
    const pal::ScreenRect safe = pal::Screen::safeArea();
    // A minimised window has nothing to frame: keep the last view.
    if (!camera || w <= 0 || h <= 0 || safe.height <= 0 || top <= bottom) return;
    // The band over the safe area's height; where the safe area is taller than
    // the reference shape, the band's width in that shape over its width, and
    // more sky above.
    const float band = top - bottom;
    const float referenceWidth = (band * pal::Screen::kReferenceWidth) / pal::Screen::kReferenceHeight;
    const float unitsPerPixel = std::max(band / safe.height, safe.width > 0 ? referenceWidth / safe.width : 0.0f);
    camera->orthographicSize = unitsPerPixel * pal::Camera::viewPixels(int(w), int(h)) * 0.5f;
    const float x = centreX - (safe.x + safe.width * 0.5f - w * 0.5f) * unitsPerPixel;
    const float y = bottom - (safe.y - h * 0.5f) * unitsPerPixel;
    object().setLocalPosition({x, y, object().localPosition().z});
}

}  // namespace arena
