#pragma once
// The one definition of which UI graphics show and in which order, shared by
// the drawing back-ends and the pointer: root canvases from bottom to top
// (world-space ones first, then by sortingOrder, then by creation), and inside
// a canvas a parent before its children and earlier siblings before later
// ones. What is drawn last is on top, and the pointer hits it first.
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/rect.h"

namespace pal {
class Engine;
class Graphic;
}  // namespace pal

namespace pal::ui {

struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas it belongs to
    // The masks above it, as one box in world x and y (screen pixels on an
    // overlay canvas); nothing outside it is drawn or hit.
    bool clipped = false;
    Rect clip;
};

// Active, enabled root canvases of that use, bottom first.
std::vector<Canvas*> rootCanvases(Engine& engine, CanvasUse use = CanvasUse::Screen);
// Every graphic that shows (active object, enabled component, a RectTransform,
// an enabled canvas above it) on the root canvases of that use, bottom first.
std::vector<DrawItem> drawList(Engine& engine, CanvasUse use = CanvasUse::Screen);

}  // namespace pal::ui
