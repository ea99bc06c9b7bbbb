#include "platform/backend/sdl/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>

#include "platform/app/application.h"
#include "platform/app/haptics.h"
#include "platform/app/screen.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_injector.h"
#include "platform/backend/sdl/audio_output.h"
#include "platform/render/letterbox.h"
#include "platform/backend/sdl/controls.h"
#include "platform/backend/sdl/software_pictures.h"
#include "platform/backend/sdl/video_drivers.h"
#include "platform/backend/sdl/window_pictures.h"

namespace pal::sdl {
namespace {

constexpr int kMaxWindowSide = 16384;
// The entry's buzz on a gamepad: both motors, the light one stronger, for a moment.
constexpr Uint16 kRumbleLow = 0x5000, kRumbleHigh = 0xB000;
constexpr Uint32 kRumbleMs = 160;

// Lives in the engine, so that an engine ending before the desktop stops the
// sound card before its mixer goes (services end in reverse order of creation).
struct SoundLink {
    std::shared_ptr<AudioOutput> output;
    ~SoundLink() {
        if (output) output->close();
    }
};

}  // namespace

std::optional<glm::ivec2> parseWindowSize(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (err != std::errc() || end != s.data() + s.size() || v <= 0 || v > kMaxWindowSide) return std::nullopt;
        return v;
    };
    auto w = number(text.substr(0, x)), h = number(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return glm::ivec2(*w, *h);
}

void installHeadlessPictures(Engine& engine) { Rendering::install(engine, std::make_shared<SoftwarePictures>()); }

struct Desktop::Impl {
    Desktop& owner;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // owned by `pictures`
    std::shared_ptr<WindowPictures> pictures;
    std::shared_ptr<AudioOutput> sound;
    Letterbox area;
    bool closed = false;
    bool foreground = true;
    bool presented = false;
    bool pointerHeld = false;
    bool padsStarted = false;
    SDL_GameController* pad = nullptr;  // the one that plays: the first connected
    SDL_JoystickID padId = -1;
    float stickSent = 0;
    bool vsynced = false;
    bool paced = true;
    int refreshHz = 60;
    Uint64 lastPresent = 0;

    explicit Impl(Desktop& d) : owner(d) {}
    ~Impl() {
        if (sound) sound->close();
        if (padsStarted) Haptics::setMotor({});
        closePad();
        if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (pictures) pictures->close();
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void relayout() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        area = Letterbox::fit(w, h);
        pictures->setArea(area);
        // A minimised window may report no size: keep the last screen then.
        if (area.width > 0 && area.height > 0) Screen::setSize(area.width, area.height);
    }

    // Window coordinates to pal::Screen pixels, through the renderer's pixel density.
    glm::vec2 toScreen(int x, int y) const {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        return area.toScreen({float(x) * float(pw) / float(std::max(ww, 1)), float(y) * float(ph) / float(std::max(wh, 1))});
    }

    // The mouse button, keys and pad buttons may come up while another window
    // has them: whatever they held is cancelled, nothing is let go of.
    void letGo() {
        if (pointerHeld) {
            pointerHeld = false;
            InputInjector::cancelTouch(0);
        }
        InputInjector::focusLost();
    }

    // Only a window that was minimised or hidden, and is back, counts as an
    // app that went to the background and returned; a change of focus (another
    // window, a notification) leaves the game in the foreground.
    // A window being mapped shows, hides and shows itself again before the
    // first frame: that is no trip to the background.
    void setForeground(bool now) {
        if (!presented || now == foreground) return;
        foreground = now;
        if (!now) letGo();
        if (owner.onAppState) owner.onAppState(now);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: closed = true; break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                if (pictures) pictures->targetsLost();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: relayout(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: letGo(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: setForeground(false); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN: setForeground(true); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) toggleFullscreen();
                key(e.key.keysym, e.type == SDL_KEYDOWN);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                if (!pad) openPad(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (pad && e.cdevice.which == padId) padGone();
                break;
            // An unplugged pad lets go of its buttons before it is reported
            // gone: those releases are the unplugging, not a player letting go
            // (a lift on the cliff would jump).
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (!pad || e.cbutton.which != padId) break;
                if (!SDL_GameControllerGetAttached(pad)) padGone();
                else padButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (!pad || e.caxis.which != padId) break;
                if (!SDL_GameControllerGetAttached(pad)) padGone();
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick(e.caxis.value);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                pointerHeld = true;
                InputInjector::pointerDown(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Held, it drags; hovering, it only hides the keys' focus ring.
                InputInjector::pointerMove(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !pointerHeld) break;
                pointerHeld = false;
                InputInjector::pointerMove(toScreen(e.button.x, e.button.y));
                InputInjector::pointerUp();
                break;
            default: break;
        }
    }

    static void key(const SDL_Keysym& k, bool down) {
        if (k.sym == SDLK_TAB && !down) {
            // Shift may have come up first: let go of both.
            InputInjector::keyUp(Key::Tab);
            InputInjector::keyUp(Key::BackTab);
            return;
        }
        if (auto key = keyFor(k.sym, k.mod)) down ? InputInjector::keyDown(*key) : InputInjector::keyUp(*key);
    }

    static void padButton(Uint8 button, bool down) {
        if (auto b = padButtonFor(button)) down ? InputInjector::padDown(*b) : InputInjector::padUp(*b);
    }

    void stick(Sint16 value) {
        const float x = stickFor(value);
        if (x == stickSent) return;
        stickSent = x;
        InputInjector::padStick(x);
    }

    void openPad(int deviceIndex) {
        pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) return;
        padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        stickSent = 0;
        log::info(std::string("playing with the gamepad ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
    }

    void openFirstPad() {
        for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
            if (SDL_IsGameController(i)) openPad(i);
    }

    void padGone() {
        closePad();
        InputInjector::padLost();
        openFirstPad();  // another one still plugged in takes over
    }

    // The vibration of a phone, on the desktop: a short rumble of the pad that
    // plays, when there is one.
    void rumble() const {
        if (!pad) {
            log::info("vibrate (no gamepad connected to rumble)");
            return;
        }
        if (SDL_GameControllerRumble(pad, kRumbleLow, kRumbleHigh, kRumbleMs) != 0)
            log::info(std::string("the gamepad cannot rumble: ") + SDL_GetError());
    }

    void closePad() {
        if (pad) SDL_GameControllerClose(pad);
        pad = nullptr;
        padId = -1;
    }

    void toggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            log::warning(std::string("cannot switch full screen: ") + SDL_GetError());
        relayout();
    }

    // Without vsync, wait out the rest of the display's frame so the loop does
    // not spin a core for frames nobody can see.
    void pace() {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (!vsynced && paced && lastPresent) {
            const double period = 1.0 / double(refreshHz);
            const double spent = double(now - lastPresent) / double(SDL_GetPerformanceFrequency());
            if (spent < period) SDL_Delay(Uint32((period - spent) * 1000.0));
        }
        lastPresent = SDL_GetPerformanceCounter();
    }
};

Desktop::Desktop() = default;

Desktop::~Desktop() = default;

bool Desktop::open(const DesktopConfig& config, Engine& engine) {
    impl_.reset();
    auto impl = std::make_unique<Impl>(*this);
    // Unless the player named a driver, only those that show a window are tried.
    if (!videoDriverAsked()) {
        const std::string drivers = displayDriversHere();
        if (drivers.empty()) return false;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;  // no display: the caller says so
    impl->videoStarted = true;
    glm::ivec2 size = config.windowSize;
    if (size.x <= 0 || size.y <= 0 || size.x > kMaxWindowSide || size.y > kMaxWindowSide) {
        log::warning("window size " + std::to_string(size.x) + "x" + std::to_string(size.y) + " is out of range; using 540x960");
        size = {540, 960};
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The first click on a window in the background is a tap, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(app::kProductName, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!impl->window) {
        log::warning(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        log::warning(std::string("cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    impl->vsynced = info.flags & SDL_RENDERER_PRESENTVSYNC;
    impl->paced = config.paced;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(impl->window), 0), &mode) == 0 && mode.refresh_rate > 0)
        impl->refreshHz = mode.refresh_rate;
    log::info(std::string("drawing with SDL's ") + info.name + " renderer" + (impl->vsynced ? ", vsync" : "") + " at " +
              std::to_string(impl->refreshHz) + " Hz");
    // Gamepads are optional: without the controller layer the keys still play.
    impl->padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (impl->padsStarted) Haptics::setMotor([pads = impl.get()] { pads->rumble(); });
    impl->pictures = std::make_shared<WindowPictures>(impl->renderer);
    impl->relayout();
    Rendering::install(engine, impl->pictures);

    if (config.sound) {
        auto& mixer = engine.ensureService<AudioMixer>();
        impl->sound = std::make_shared<AudioOutput>();
        impl->sound->openInBackground(mixer);  // the first frames need no sound card
        auto link = std::make_unique<SoundLink>();
        link->output = impl->sound;
        engine.addService(std::move(link));
    }
    impl_ = std::move(impl);
    return true;
}

bool Desktop::pumpEvents() {
    if (!impl_) return false;
    SDL_Event e;
    while (!impl_->closed && SDL_PollEvent(&e)) impl_->handle(e);
    return !impl_->closed;
}

void Desktop::present() {
    if (!impl_) return;
    impl_->pictures->present();
    if (impl_->sound) impl_->sound->report();
    impl_->presented = true;
    impl_->pace();
}

}  // namespace pal::sdl
