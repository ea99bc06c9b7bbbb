#pragma once
// A bare engine with one scene built by the test, a 1080 x 1920 screen (one
// canvas unit per pixel) unless the test changes it, and helpers that make UI
// elements and drive the pointer through the injector.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/input/input_injector.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace uitest {

struct Layout {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.0f}, size{100.0f};
};

inline pal::RectTransform& element(pal::Object& parent, const std::string& name, const Layout& l,
                                   bool withImage = true) {
    pal::Object& o = pal::Object::create(name, &parent);
    auto& rt = pal::RectTransform::of(o);
    rt.setAnchorMin(l.anchorMin);
    rt.setAnchorMax(l.anchorMax);
    rt.setPivot(l.pivot);
    rt.setSizeDelta(l.size);
    rt.setAnchoredPosition(l.position);
    if (withImage) o.addComponent<pal::Image>();
    return rt;
}

inline pal::Object& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    pal::Object& o = pal::Object::create(name);
    pal::RectTransform::of(o);
    o.addComponent<pal::Canvas>().sortingOrder = sortingOrder;
    return o;
}

// A button of `size` centred at `centre` (canvas units from the canvas centre)
// that records its events as "name.down", "name.exit", "name.up", "name.click".
inline pal::Button& button(pal::Object& parent, const std::string& name, glm::vec2 centre, glm::vec2 size,
                           std::vector<std::string>& log) {
    auto& rt = element(parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size});
    auto& b = rt.object().addComponent<pal::Button>();
    b.onPointerDown.push_back([&log, name] { log.push_back(name + ".down"); });
    b.onPointerExit.push_back([&log, name] { log.push_back(name + ".exit"); });
    b.onPointerUp.push_back([&log, name] { log.push_back(name + ".up"); });
    b.onClick.push_back([&log, name] { log.push_back(name + ".click"); });
    return b;
}

struct UiTest : ::testing::Test {
    pal::Engine engine;
    std::vector<std::string> events;

    void TearDown() override { pal::Screen::reset(); }
    // Loads a fresh scene made by `build` (each call a new one).
    void load(std::function<void()> build) {
        const std::string name = "UI" + std::to_string(scenes_++);
        engine.registerScene(name, scenes_, std::move(build));
        engine.loadSceneNow(name);
    }
    void frame(int count = 1) { engine.runFrames(count, 1.0f / 60.0f); }
    // Screen pixels of a point given in canvas units from the centre, on the default screen.
    static glm::vec2 at(float x, float y) { return {540.0f + x, 960.0f + y}; }
    void press(glm::vec2 p) {
        pal::InputInjector::pointerDown(p);
        frame();
    }
    void moveTo(glm::vec2 p) {
        pal::InputInjector::pointerMove(p);
        frame();
    }
    void release() {
        pal::InputInjector::pointerUp();
        frame();
    }
    std::vector<std::string> take() { return std::exchange(events, {}); }

private:
    int scenes_ = 0;
};

}  // namespace uitest
