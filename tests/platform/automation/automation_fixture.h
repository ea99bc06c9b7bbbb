/*
 * Builds a small game in a fresh engine for each test and plays automation scripts against it.
 * SetUp registers both scenes and loads the menu, whose buttons are put together by the two free
 * helpers; clicking the working "Play" button counts the click and asks for the level, where a
 * component collects touches for the test to read back. Scripts run one after another act on the
 * same engine, so a later one starts where the earlier one left off. Screen settings and the quit
 * request live outside the fixture and are therefore reset both before and after each test.
 */
#pragma once
// A tiny two-scene game for the automation driver's tests: a menu whose
// labelled button loads a level, a coin counter, an element with no text, a
// hidden panel, two buttons with the same label, and two more "Play" buttons
// that cannot be seen (scaled to nothing, off the screen); the level records
// every touch it sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/automation/script_parser.h"
#include "platform/automation/script_runner.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace automation_test {

// Touches are copied once per frame, so a finger held down for three frames leaves three entries,
// not one.
struct TouchLog : pal::Component {
    std::vector<pal::Touch> touches;
    int backPresses = 0;
    void Update() override {
        for (int i = 0; i < pal::Input::touchCount(); ++i) touches.push_back(pal::Input::GetTouch(i));
        if (pal::Input::backKeyPressed()) ++backPresses;
    }
};

// The position is an offset from the middle of the canvas, y upwards: on the 1080 x 1920 canvas,
// {0, -300} puts the centre at (540, 660).
inline pal::Object& element(const std::string& name, pal::Object& parent, glm::vec2 at, glm::vec2 size) {
    pal::Object& o = pal::Object::create(name, &parent);
    auto& rt = pal::RectTransform::of(o);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(at);
    return o;
}

inline pal::Button& button(const std::string& name, pal::Object& parent, glm::vec2 at, const std::string& label) {
    pal::Object& o = element(name, parent, at, {300, 120});
    o.addComponent<pal::Image>();
    auto& b = o.addComponent<pal::Button>();
    element("Label", o, {0, 0}, {300, 120}).addComponent<pal::Text>().text = label;
    return b;
}

class AutomationTest : public ::testing::Test {
protected:
    pal::KeyValueStore store{""};
    pal::Engine engine;
    int clicks = 0;

    void SetUp() override {
        pal::Screen::reset();
        pal::app::clearQuit();
        engine.registerScene("Menu", 0, [this] {
            pal::Object& canvas = pal::Object::create("Canvas");
            canvas.addComponent<pal::Canvas>();
            pal::RectTransform::of(canvas);
            button("Play", canvas, {0, -300}, "Play").onClick.push_back([this] {
                ++clicks;
                engine.loadScene("Level");
            });
            element("Coins", canvas, {0, 800}, {400, 100}).addComponent<pal::Text>().text = "0";
            element("Blank", canvas, {0, 600}, {100, 100});
            pal::Object& panel = element("Panel", canvas, {0, 0}, {800, 800});
            button("Again", panel, {0, 0}, "Play");
            panel.setActive(false);
            button("TwinA", canvas, {-300, 400}, "Twin");
            button("TwinB", canvas, {300, 400}, "Twin");
            // Labelled "Play" too, but nobody can see them.
            button("Shrunk", canvas, {0, -500}, "Play").object().setLocalScale(glm::vec3(0.0f));
            // Its centre is 900 right of the middle and it is 300 wide, so its left edge is at
            // 750, past the canvas edge at 540.
            button("Away", canvas, {900, 0}, "Play");
            button("Quit", canvas, {0, -700}, "Quit").onClick.push_back([] { pal::app::quit(); });
        });
        engine.registerScene("Level", 2, [] { pal::Object::create("Finger").addComponent<TouchLog>(); });
        engine.loadSceneNow("Menu");
    }
    void TearDown() override {
        pal::Screen::reset();
        pal::app::clearQuit();
    }

    pal::automation::RunResult run(const std::string& script) {
        const auto parsed = pal::automation::parseScript(script);
        // The message is only evaluated when the check fails, so front() is not called on an empty
        // list. A failed check does not stop the run: the commands that were parsed are still
        // carried out.
        EXPECT_TRUE(parsed.ok()) << parsed.errors.front().message;
        pal::automation::ScriptRunner runner(engine, {60, "t.txt"});
        return runner.run(parsed.commands);
    }
    // Null until the level has been loaded, as the menu has no "Finger".
    TouchLog* touchLog() {
        pal::Object* o = engine.find("Finger");
        return o ? o->getComponent<TouchLog>() : nullptr;
    }
};

}  // namespace automation_test
