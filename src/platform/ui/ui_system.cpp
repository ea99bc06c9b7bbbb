#include "platform/ui/ui_system.h"

#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/focus_order.h"
#include "platform/ui/grid_layout_group.h"

namespace pal {
namespace {
void layoutGrids(Object& obj) {
    if (!obj.activeInHierarchy()) return;
    if (auto* grid = obj.getComponent<GridLayoutGroup>(); grid && grid->enabled()) grid->layout();
    for (auto& child : obj.children()) layoutGrids(*child);
}
}  // namespace

UiSystem::UiSystem() {
    // The pointer is read during this system's phase; the input system must
    // already exist then, since no system may be added while phases run.
    // It outlives this system, so its rules hold no pointer to it.
    Engine::current().ensureService<InputSystem>().setKeyFingerRules(
        {[] { return ui::fingerSpot(Engine::current()); },
         [] { return !ui::focusPanel(Engine::current()).order.empty(); }});
}

void UiSystem::addCanvas(Canvas& canvas) { canvases_.emplace_back(&canvas); }

std::vector<Canvas*> UiSystem::canvases() {
    std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (auto& c : canvases_) out.push_back(c.get());
    return out;
}

void UiSystem::layout() {
    for (CanvasUse use : {CanvasUse::Screen, CanvasUse::WorldPictures})
        for (Canvas* c : ui::rootCanvases(Engine::current(), use)) {
            c->fit();
            layoutGrids(c->object());
        }
}

void UiSystem::phase(Phase p) {
    if (p == Phase::Animation) return layout();
    if (p != Phase::UIEvents) return;
    layout();
    const Touch* primary = nullptr;
    if (auto* input = Engine::current().findService<InputSystem>())
        for (const Touch& t : input->touches())
            if (t.fingerId == 0) primary = &t;
    pointer_.process(primary);
    if (auto* input = Engine::current().findService<InputSystem>()) focus_.process(*input, pointer_);
}

}  // namespace pal
