#pragma once
// The UI's part of the frame. At Phase::UIEvents it fits the root canvases to
// the screen, lays out the grids, then routes this frame's pointer to the
// controls, so Update already sees the clicks and the selection of this frame.
// At Phase::Animation (after tweens, before drawing) it lays out once more,
// so elements added or moved during the frame are drawn in place. The keys'
// focus moves after the pointer (focus_navigator.h); the input asks this
// system where a key-held finger goes down and whether the south button
// presses a control.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/pointer_router.h"

namespace pal {

class Canvas;

class UiSystem : public System {
public:
    UiSystem();

    void phase(Phase p) override;
    void sceneUnloading() override {
        pointer_.reset();
        focus_.reset();
    }

    void addCanvas(Canvas& canvas);
    // Live canvases, root or not, in the order they were created.
    std::vector<Canvas*> canvases();
    void layout();
    PointerRouter& pointer() { return pointer_; }
    const FocusNavigator& focus() const { return focus_; }

private:
    std::vector<Handle<Canvas>> canvases_;
    PointerRouter pointer_;
    FocusNavigator focus_;
};

}  // namespace pal
