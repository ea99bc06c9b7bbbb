#pragma once
// The UI's part of the frame. At Phase::UIEvents it fits the root canvases to
// the screen, lays out the grids, then routes this frame's pointer to the
// controls, so Update already sees the clicks and the selection of this frame.
// At Phase::Animation (after tweens, before drawing) it lays out once more,
// so elements added or moved during the frame are drawn in place.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/ui/pointer_router.h"

namespace pal {

class Canvas;

class UiSystem : public System {
public:
    UiSystem();

    void phase(Phase p) override;
    void sceneUnloading() override { pointer_.reset(); }

    void addCanvas(Canvas& canvas);
    // Live canvases, root or not, in the order they were created.
    std::vector<Canvas*> canvases();
    void layout();
    PointerRouter& pointer() { return pointer_; }

private:
    std::vector<Handle<Canvas>> canvases_;
    PointerRouter pointer_;
};

}  // namespace pal
