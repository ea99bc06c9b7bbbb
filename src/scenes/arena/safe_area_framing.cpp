/*
 * Fits the camera to the safe area with one scale, world units per pixel, taken from heights
 * alone.
 */
#include "scenes/arena/safe_area_framing.h"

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
    // For a band of 0 to 10 and a safe area from pixel 200 to 1800 of 2000, a pixel is 0.00625
    // units, the half height 6.25 and the camera's y 5.
    const float unitsPerPixel = (top - bottom) / safe.height;
    camera->orthographicSize = unitsPerPixel * h * 0.5f;
    const float x = centreX - (safe.x + safe.width * 0.5f - w * 0.5f) * unitsPerPixel;
    const float y = bottom - (safe.y - h * 0.5f) * unitsPerPixel;
    object().setLocalPosition({x, y, object().localPosition().z});
}

}  // namespace arena
