/*
 * Samples the diver and the camera into a DiveRecording at the end of each frame. A coroutine
 * calls tick, which moves from Waiting to Recording once a diver is found and to Done when the
 * recording is full or the entry is far enough behind; Done ends the coroutine.
 */
#include "replay/DiveRecorder.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace replay {

DiveRecorder* DiveRecorder::current() {
    pal::Object* camera = pal::Engine::current().mainCameraObject();
    return camera ? camera->getComponent<DiveRecorder>() : nullptr;
}

void DiveRecorder::Start() { StartCoroutine(everyFrameEnd()); }

pal::Routine DiveRecorder::everyFrameEnd() {
    while (state_ != State::Done) {
        co_await pal::EndOfFrame{};
        tick();
    }
}

void DiveRecorder::tick() {
    if (state_ == State::Done) return;
    pal::Object* camera = &object();
    if (state_ == State::Waiting) {
        pal::Animator* flying = flyingDiver ? flyingDiver() : nullptr;
        pal::Object* diver = flying ? flying->object().parent() : nullptr;
        const pal::Animator* running = runningDiver ? runningDiver() : nullptr;
        const bool runs = running && running->GetBool("CanRun");
        if (!diver || !(runs || flying->object().activeInHierarchy())) return;
        recording_.begin(*diver);
        state_ = State::Recording;
        // The first sample is taken in this same tick, at time 0.
        clock_ = 0;
    } else {
        clock_ += pal::Time::deltaTime();
    }
    const bool room = recording_.capture(clock_, camera);
    const DiveEntry& entry = recording_.entry();
    // With an entry at 3.0 s, the first sample at or past 3.6 s is the last.
    if (!room || (entry.happened && clock_ - entry.time >= kAfterEntrySeconds)) state_ = State::Done;
}

void DiveRecorder::noteEntry(const std::string& part, glm::vec3 where, float cleanliness) {
    // Only the first entry during a recording counts.
    if (state_ != State::Recording || recording_.entry().happened) return;
    recording_.noteEntry(clock_, part, where, cleanliness);
}

void DiveRecorder::finish() {
    if (state_ == State::Recording) state_ = State::Done;
}

}  // namespace replay
