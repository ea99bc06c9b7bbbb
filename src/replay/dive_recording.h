#pragma once
// One dive as it was played, a frame at a time from the start of the run-up
// to a moment after the judged entry: where the diver was, the pose of each of
// its parts (the runner on the cliff and the flyer in the air, each shown or
// not, and their body parts), the camera, and the entry itself (which part met
// the water, where and when). A dive lasts a few seconds; a recording keeps at
// most kMaxFrames.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/draw/drawable.h"

namespace replay {

struct PartPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    bool active = true;
};

struct DiveFrame {
    float time = 0;  // seconds of game time since the run-up began
    glm::vec3 diverPosition{0.0f};
    glm::quat diverRotation{1, 0, 0, 0};
    std::vector<PartPose> parts;  // the diver's descendants, depth first
    glm::vec3 cameraPosition{0.0f};
    float cameraSize = 0;
};

struct DiveEntry {
    bool happened = false;
    float time = 0;
    std::string part;  // the judged collider's name
    glm::vec3 position{0.0f};
    std::string missReason;  // what the entry missed, for the player; empty for a clear
    float cleanliness = 0;   // 0..1, for the splash's ring (EntryCleanliness)
};

class DiveRecording {
public:
    static constexpr size_t kMaxFrames = 60 * 15;

    // Starts a recording of `diver`, forgetting any earlier one.
    void begin(pal::Object& diver);
    // Adds the pose of this moment; false (and nothing added) once full or
    // when the diver is gone.
    bool capture(float time, const pal::Object* camera);
    void noteEntry(float time, std::string part, glm::vec3 where, float cleanliness);
    void noteMissReason(std::string reason) { entry_.missReason = std::move(reason); }

    // The diver and the camera as they are now, to be put back with restore().
    DiveFrame snapshot(const pal::Object* camera) const;
    // Shows `frame` on the diver, its parts and the camera (whatever still
    // lives). A part the frame hides that was shown before the replay is not
    // switched off (a flyer switched off and on would start its animation and
    // its colliders over): its drawables are, until a frame shows it or
    // restore(). A part switched on for a frame is switched off again.
    void apply(const DiveFrame& frame, pal::Object* camera);
    // Puts back a snapshot exactly, every part shown or switched off as it was.
    void restore(const DiveFrame& frame, pal::Object* camera);
    // The last frame recorded at or before `time` (the first before it starts).
    const DiveFrame& frameAt(float time) const;

    const std::vector<DiveFrame>& frames() const { return frames_; }
    const DiveEntry& entry() const { return entry_; }
    bool empty() const { return frames_.empty(); }
    float duration() const { return frames_.empty() ? 0.0f : frames_.back().time; }

private:
    void pose(const DiveFrame& frame, pal::Object* camera) const;
    static void veil(pal::Object& o, std::vector<pal::Handle<pal::Drawable>>& veiled);
    void unveil(size_t part);

    pal::ObjectRef diver_;
    std::vector<pal::ObjectRef> parts_;
    std::vector<std::vector<pal::Handle<pal::Drawable>>> veiled_;  // per part: what apply() switched off
    std::vector<bool> switchedOn_;  // per part: switched on by apply()
    std::vector<DiveFrame> frames_;
    DiveEntry entry_;
};

// The judged collider's name as a player reads it.
std::string entryPartLabel(const std::string& colliderName);

}  // namespace replay
