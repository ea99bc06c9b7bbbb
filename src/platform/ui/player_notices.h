#pragma once
// Notes for the player from the engine or a back-end (progress that cannot be
// saved, say), shown one after another as a strip over every scene. Each stays
// for kShownFor seconds of real time, so a paused game still shows it; a note
// posted again while it is showing or waiting is not repeated. The strip takes
// no taps. Before a scene exists a note waits for the first frame that has one.
//
//   pal::PlayerNotices::post("Progress cannot be saved: the disk is full");
#include <deque>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace pal {

class PlayerNotices : public System {
public:
    static constexpr float kShownFor = 4.0f;
    static constexpr int kSortingOrder = 1100;  // over the house advertisements

    // Posts to the current engine's notices; without an engine the note is
    // only logged.
    static void post(std::string text);

    void add(std::string text);
    // The note on the strip now; empty while none is shown.
    const std::string& showing() const { return showing_; }
    void phase(Phase phase) override;

private:
    void showNext();
    Object& strip();

    std::deque<std::string> waiting_;
    std::string showing_;
    float left_ = 0;
    ObjectRef strip_;
};

}  // namespace pal
