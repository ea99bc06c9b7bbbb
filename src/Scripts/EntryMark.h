#pragma once
// Shows, while the diver flies, which body part would go into the water first
// if the roll stopped now: a glow on that part and its name ("Head", "Chest",
// "Thighs", "Feet") beside the target list, green when that entry would meet
// the level's dive type and control. It reads the judged colliders the water
// trigger reads, as they are at the end of the frame, when the flight and the
// roll have moved them: the lowest is the deepest in at the next physics step,
// the one the trigger reports first (the older of two at the same depth).
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

class GameManager;
class WaterCollision;
namespace pal {
class Collider;
}

class EntryMark : public pal::Component {
public:
    static constexpr float kGlowRadius = 0.6f;

    pal::Handle<GameManager> level;
    pal::Handle<WaterCollision> water;
    pal::ObjectRef badge;  // the label's pill, shown with the glow
    pal::Handle<pal::Text> label;
    pal::ObjectRef glow;   // a ring in the world, over the diver

    // The judged collider of `flyer` that would go in first; null when it has none.
    static pal::Collider* firstIn(const pal::Object& flyer);

    void LateUpdate() override;
    // The collider the mark names now; empty while it shows none.
    const std::string& marked() const { return marked_; }

private:
    void show(bool shown);
    std::string marked_;
};
