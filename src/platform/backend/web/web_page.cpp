/*
 * Ties the engine to a browser page: a canvas to draw on, the page's insets and cover, its input
 * events, sound and vibration. Opening readies the canvas and lays out the game area before the
 * drawing, audio and haptics are handed to the engine. After that the program gives control to the
 * browser by waiting for a frame or yielding, and on return the layout is refreshed first and the
 * queued events are then turned into injected input. Layout and input share the letterbox, which
 * maps canvas pixels to game pixels.
 */
#include "platform/backend/web/web_page.h"

#include <emscripten.h>

#include <cmath>
#include <string>

#include "platform/app/haptics.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_injector.h"
#include "platform/input/input_system.h"
#include "platform/render/letterbox.h"
#include "platform/backend/web/web_audio.h"
#include "platform/backend/web/web_pictures.h"

// The page script (page.js) queues the input events; each is five numbers:
// kind, x, y in canvas pixels (y down), and two spare.
EM_JS(int, pal_web_open_canvas, (), { return Module.palomerra.painter.open() ? 1 : 0; });
// Pointers reach the script as byte addresses, while HEAP32 counts 4-byte elements, hence the
// shift: address 1024 is element 256. `out` needs room for two ints.
EM_JS(int, pal_web_canvas_size, (int* out), {
    const c = Module.palomerra.fitCanvas();
    HEAP32[out >> 2] = c[0];
    HEAP32[(out >> 2) + 1] = c[1];
    return 1;
});
// The screen's insets (top, right, bottom, left) in canvas pixels; 1 while
// the page covers the game (a phone held sideways).
EM_JS(int, pal_web_screen_state, (float* insets), {
    const s = Module.palomerra.screen;
    const i = s.insets(Module.canvas);
    for (let k = 0; k < 4; k++) HEAPF32[(insets >> 2) + k] = i[k];
    return s.covered() ? 1 : 0;
});
EM_JS(void, pal_web_report_safe_area, (float x, float y, float w, float h), { Module.palomerra.screen.gameSees(x, y, w, h); });
EM_JS(int, pal_web_take_events, (float* out, int capacity), { return Module.palomerra.input.take(HEAPF32, out >> 2, capacity); });
// Suspends the C++ call until the page's promise resolves, so the browser can run its own work in
// between; state read before the call may have changed after it.
EM_ASYNC_JS(double, pal_web_wait_frame, (), { return await Module.palomerra.nextFrame(); });
EM_ASYNC_JS(void, pal_web_yield, (), { await Module.palomerra.yieldNow(); });
EM_JS(void, pal_web_vibrate, (), { if (navigator.vibrate) navigator.vibrate(200); });
EM_JS(void, pal_web_report_exit, (int status), { Module.palomerra.reportExit(status); });

namespace pal::web {
namespace {

// The numbers are shared with the page script and must change on both sides together; a kind not
// listed here is skipped.
enum EventKind { Down = 1, Move = 2, Up = 3, Cancel = 4, Back = 5, Hidden = 6, Shown = 7 };
constexpr int kEventFloats = 5;
// The size of one batch, not a limit per frame: feedInput asks again while batches come back full.
constexpr int kMaxEvents = 64;

}  // namespace

struct Page::Impl {
    Page& owner;
    std::shared_ptr<WebPictures> pictures;
    Letterbox area;
    int canvasW = 0, canvasH = 0;
    Insets insets;
    // Starts as uncovered, so a first layout without a cover changes neither the input block nor
    // the game time.
    bool covered = false;
    bool foreground = true;
    // A press was injected and not yet ended. It allows one pointer at a time: a second Down is
    // ignored, as are Move, Up and Cancel without a press.
    bool held = false;

    explicit Impl(Page& p) : owner(p) {}

    // Needs `pictures` to be set, since a new canvas size is passed straight to it.
    void relayout() {
        int size[2] = {0, 0};
        pal_web_canvas_size(size);
        float edges[4] = {0, 0, 0, 0};
        // Comes before the early return below, because the cover can come or go while size and
        // insets stay the same.
        cover(pal_web_screen_state(edges) != 0);
        // Rounded before comparing, so a change from 47.3 to 47.4 gives 47 both times and causes
        // no new layout.
        const Insets now{std::round(edges[0]), std::round(edges[1]), std::round(edges[2]), std::round(edges[3])};
        const bool resized = size[0] != canvasW || size[1] != canvasH;
        if (!resized && now == insets) return;
        insets = now;
        if (resized) {
            canvasW = size[0];
            canvasH = size[1];
            area = Letterbox::fit(canvasW, canvasH);
            pictures->setArea(area);
        }
        // An empty area leaves Screen at its last size; the canvas size and insets are already
        // stored, so the next change to either tries again.
        if (area.width <= 0 || area.height <= 0) return;
        Screen::setSize(area.width, area.height);
        fitSafeArea();
    }

    // The safe area is what the insets leave of the game's area; insets that
    // leave nothing are not believed.
    void fitSafeArea() {
        ScreenRect free = area.freeOf(insets, canvasW, canvasH);
        if (free.width <= 0 || free.height <= 0) {
            log::warning("the page's safe-area insets cover the whole game; the game uses all of its area");
            free = {0, 0, float(area.width), float(area.height)};
        }
        Screen::setSafeArea(free);
        // Read back from Screen, so the page is told the area the game really uses.
        const ScreenRect seen = Screen::safeArea();
        pal_web_report_safe_area(seen.x, seen.y, seen.width, seen.height);
    }

    // Under the page's cover the game waits as under an advertisement: game
    // time holds and it reads no input, until the cover goes.
    void cover(bool now) {
        // Acts on changes alone, so each block and hold is paired with one release under the same
        // `this`.
        if (now == covered) return;
        covered = now;
        Engine::current().ensureService<InputSystem>().setBlocked(this, now);
        Time::holdGameTime(this, now);
    }

    void setForeground(bool now) {
        if (now == foreground) return;
        foreground = now;
        // A touch held when the page is hidden is cancelled rather than lifted, before the owner
        // hears of the change; an Up that arrives later finds nothing held.
        if (!now && held) {
            held = false;
            InputInjector::cancelTouch(0);
        }
        if (owner.onAppState) owner.onAppState(now);
    }

    void feedInput() {
        // Layout first, so that the events are mapped with the current letterbox.
        relayout();
        float events[kMaxEvents * kEventFloats];
        int n = 0;
        while ((n = pal_web_take_events(events, kMaxEvents)) > 0) {
            for (int i = 0; i < n; ++i) {
                const float* e = events + i * kEventFloats;
                const glm::vec2 at = area.toScreen({e[1], e[2]});
                switch (int(e[0])) {
                    case Down:
                        if (held) break;
                        held = true;
                        InputInjector::pointerDown(at);
                        break;
                    case Move:
                        if (held) InputInjector::pointerMove(at);
                        break;
                    case Up:
                        if (!held) break;
                        held = false;
                        // pointerUp takes no position, so the pointer is moved to where it was
                        // lifted first.
                        InputInjector::pointerMove(at);
                        InputInjector::pointerUp();
                        break;
                    case Cancel:
                        if (!held) break;
                        held = false;
                        InputInjector::cancelTouch(0);
                        break;
                    case Back: InputInjector::pressBack(); break;
                    case Hidden: setForeground(false); break;
                    case Shown: setForeground(true); break;
                    default: break;
                }
            }
            // A batch that is not full has emptied the queue: 70 events come as 64 and 6, and the
            // loop ends without a third call.
            if (n < kMaxEvents) break;
        }
    }
};

Page::Page() = default;
Page::~Page() = default;

bool Page::open(Engine& engine) {
    // Dropped first, so after a failed open the waits below still work but feed no input.
    impl_.reset();
    if (!pal_web_open_canvas()) {
        log::warning("this page has no WebGL: nothing can be drawn");
        return false;
    }
    auto impl = std::make_unique<Impl>(*this);
    impl->pictures = std::make_shared<WebPictures>();
    impl->relayout();
    Rendering::install(engine, impl->pictures);
    startWebAudio(engine);
    Haptics::setMotor([] { pal_web_vibrate(); });  // browsers without vibration ignore it
    // Moving the pointer keeps the Impl at its address, which cover() may already have used as its
    // key during the layout above.
    impl_ = std::move(impl);
    return true;
}

float Page::waitForFrame() {
    const double dt = pal_web_wait_frame();
    if (impl_) impl_->feedInput();
    return float(dt);
}

// Gives the browser a turn without waiting for a frame; input is fed here too, so events and a
// hidden page are noticed during long work.
void Page::yieldToPage() {
    pal_web_yield();
    if (impl_) impl_->feedInput();
}

void Page::reportExit(int status) { pal_web_report_exit(status); }

}  // namespace pal::web
