#pragma once
// The coach of a player's first dives. Until a level has been cleared with a
// flip (stored under "coachDone"), a short hint says what to do now: a finger
// and "Lift to jump" on the cliff, "Hold ROLL" in the air while the entry
// would miss, "Let go!" once the roll held makes an entry that clears the
// level. It reads the entry mark of the same frame, so it runs after it, and
// it never takes a tap.
#include <glm/glm.hpp>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/i18n/tr.h"
#include "platform/ui/text.h"

class EntryMark;
class GameManager;
class PlayerControllerTest;

class DiveCoach : public pal::Component {
public:
    static constexpr const char* kJump = N_("Lift to jump");
    static constexpr const char* kRoll = N_("Hold ROLL");
    static constexpr const char* kLetGo = N_("Let go!");

    pal::Handle<GameManager> level;
    pal::Handle<PlayerControllerTest> diveControl;
    pal::Handle<EntryMark> mark;
    pal::ObjectRef hint;  // the strip with the words
    pal::Handle<pal::Text> words;
    pal::ObjectRef finger;  // shown with "Lift to jump", bobbing as a finger lifts

    // The words for this moment; empty when there is nothing to say.
    std::string advice() const;
    void LateUpdate() override;

private:
    glm::vec2 fingerRest_{0.0f};
    bool fingerPlaced_ = false;
    float clock_ = 0;
};
