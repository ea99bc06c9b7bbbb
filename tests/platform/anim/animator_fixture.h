/*
 * Steps an engine with an empty scene in fixed tenths of a second and records what the animators
 * in it do. Hooks on a controller's states append to a log, usually the fixture's journal, and
 * take hands that over and empties it, so a test compares just what happened since the last take.
 * A test builds its controller, gives it to spawn, then alternates parameter changes with frame
 * calls.
 */
#pragma once
// A bare engine with an empty scene, a hook that writes what it hears, and the
// diver's controller: Idle --CanRun--> Run --Go--> Dive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace animtest {

using Log = std::vector<std::string>;

struct JournalHook : pal::StateHook {
    JournalHook(Log* log, std::string prefix) : log(log), prefix(std::move(prefix)) {}
    void OnStateEnter(pal::Animator&, const pal::AnimatorStateInfo& i) override { write("enter ", i); }
    void OnStateUpdate(pal::Animator&, const pal::AnimatorStateInfo& i) override { write("update ", i); }
    void OnStateExit(pal::Animator&, const pal::AnimatorStateInfo& i) override { write("exit ", i); }
    void write(const char* what, const pal::AnimatorStateInfo& i) { log->push_back(prefix + what + i.name); }
    // Borrowed: the log must outlive every controller whose hooks write to it.
    Log* log;
    std::string prefix;
};

inline std::shared_ptr<pal::AnimatorController> diverController(Log* log, const std::string& prefix = "") {
    using pal::AnimatorConditionMode;
    auto c = std::make_shared<pal::AnimatorController>();
    c->addBool("CanRun");
    c->addTrigger("Go");
    c->addInt("count");
    // Idle is added first, so an animator starts there. The numbers are clip seconds: a 0.1 s
    // frame moves Run on by 0.2 of its clip.
    c->addState({"Idle", 1, true});
    c->addState({"Run", 0.5f, true});
    c->addState({"Dive", 1, false});
    c->addTransition("Idle", "Run").when("CanRun", AnimatorConditionMode::If);
    c->addTransition("Run", "Dive").when("Go", AnimatorConditionMode::If);
    if (log)
        for (const char* s : {"Idle", "Run", "Dive"}) c->addHook<JournalHook>(s, log, prefix);
    return c;
}

struct AnimatorFixture : ::testing::Test {
    pal::Engine engine;
    Log journal;

    void SetUp() override {
        engine.registerScene("Empty", 0, [] {});
        engine.loadSceneNow("Empty");
    }
    // Taken by value, so a caller can move its share in and leave the animator as the only holder.
    pal::Animator& spawn(std::shared_ptr<const pal::AnimatorController> c, const std::string& name = "Diver") {
        return pal::Object::create(name).addComponent<pal::Animator>(std::move(c));
    }
    void frame() { engine.frame(0.1f); }
    Log take() { return std::exchange(journal, {}); }
};

}  // namespace animtest
