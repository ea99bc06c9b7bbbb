#pragma once
// A bare engine with one scene holding a box and a listener that records the
// completion calls it gets. Frames are 1/8 s, exact in binary, so "after 0.5 s"
// is exactly four frames.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

namespace pal::test {

struct Listener : Component {
    std::vector<std::string> calls;
    void Done() { calls.push_back("done"); }
    void Took(int n) { calls.push_back("took " + std::to_string(n)); }
    void Hide(Object* panel) {
        panel->setActive(false);
        calls.push_back("hid " + panel->name());
    }
};

struct TweenFixture : ::testing::Test {
    static constexpr float kDt = 0.125f;
    Engine engine;
    Object* box = nullptr;
    Listener* listener = nullptr;

    void SetUp() override {
        engine.registerScene("S", 0, [this] {
            box = &Object::create("box");
            listener = &Object::create("controller").addComponent<Listener>();
        });
        engine.registerScene("T", 1, [] {});
        engine.loadSceneNow("S");
    }
    void seconds(float s) { engine.runFrames(int(s / kDt + 0.5f), kDt); }
    TweenParams linear(float time) {
        TweenParams p;
        p.time = time;
        p.ease = Ease::Linear;
        return p;
    }
    TweenParams linear(float time, Completion done) {
        TweenParams p = linear(time);
        p.onComplete = std::move(done);
        return p;
    }
    Completion done() { return Completion::call(listener, &Listener::Done); }
};

}  // namespace pal::test
