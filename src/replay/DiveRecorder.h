#pragma once
// Records the level's dive as it is played: from the moment the finger lifts
// and the diver starts to run (or, should the run be skipped, the flying diver
// appears) until a little after the judged entry, once per frame at its end,
// when the run, the flight's tween and the limbs' pose have moved the diver.
// It sits on the main camera object beside the level controller; the water
// trigger and the judging tell it about the entry (DiveWitness).
#include <functional>
#include <string>

#include "Scripts/DiveWitness.h"
#include "platform/anim/animator.h"
#include "platform/core/routine.h"
#include "replay/dive_recording.h"

namespace replay {

class DiveRecorder : public DiveWitness {
public:
    // Kept after the entry, so that the splash is part of the recording.
    static constexpr float kAfterEntrySeconds = 0.6f;

    // The level's diver, which the level makes when it starts: the animator
    // of its flying body and that of its running one, null before then.
    // Wired by the scene builder.
    std::function<pal::Animator*()> flyingDiver;
    std::function<const pal::Animator*()> runningDiver;

    // The recorder of the active scene, or null.
    static DiveRecorder* current();

    void Start() override;
    void noteEntry(const std::string& part, glm::vec3 where, float cleanliness) override;
    // Kept for the replay to say.
    void noteMissReason(std::string reason) override { recording_.noteMissReason(std::move(reason)); }
    // Ends the recording now (a replay is about to show it).
    void finish();

    const DiveRecording& recording() const { return recording_; }
    DiveRecording& recording() { return recording_; }
    bool finished() const { return state_ == State::Done; }

private:
    pal::Routine everyFrameEnd();
    void tick();

    enum class State { Waiting, Recording, Done };
    State state_ = State::Waiting;
    float clock_ = 0;
    DiveRecording recording_;
};

}  // namespace replay
