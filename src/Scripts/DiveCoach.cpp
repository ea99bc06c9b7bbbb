/*
 * Chooses one hint per frame from the state of the dive and shows it. LateUpdate asks advice for
 * the words, and an empty answer hides the strip; the finger follows the jump hint alone.
 */
#include "Scripts/DiveCoach.h"

#include <cmath>

#include "Scripts/EntryMark.h"
#include "Scripts/GameManager.h"
#include "Scripts/PlayerControllerTest.h"
#include "shared/StoreKeys.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/i18n/tr.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"

std::string DiveCoach::advice() const {
    const GameManager* gm = level.get();
    if (!gm || pal::Prefs::GetInt(keys::CoachDone, 0) == 1) return "";
    const pal::Object* flyer = gm->flyingDiver();
    if (!flyer) {
        const bool waitingForTheFinger = gm->isUserPlaying && diveControl && diveControl->ismouseDown;
        return waitingForTheFinger ? kJump : "";
    }
    const std::string part = mark ? mark->marked() : std::string();
    if (part.empty()) return "";  // in the water
    const judging::Verdict now = gm->wouldMeet(part);
    const pal::Animator* animator = gm->fallingPlayerAnimator.get();
    const bool rolling = animator && animator->GetBool("Rolling");
    // Words appear only when the hold on the roll has to change: a roll held while the entry would
    // miss, or released while it would clear, gets none.
    if (now.cleared()) return rolling ? kLetGo : "";
    return rolling ? "" : kRoll;
}

void DiveCoach::LateUpdate() {
    const std::string say = advice();
    if (pal::Object* h = hint.get(); h && h->activeSelf() != !say.empty()) h->setActive(!say.empty());
    if (words && !say.empty()) words->text = pal::tr(say);
    pal::Object* f = finger.get();
    if (!f) return;
    pal::RectTransform& place = pal::RectTransform::of(*f);
    // The resting place is read once, before the first bob is written; reading it again later
    // would take in the bob and let the finger drift.
    if (!fingerPlaced_) {
        fingerRest_ = place.anchoredPosition();
        fingerPlaced_ = true;
    }
    const bool jump = say == kJump;
    if (f->activeSelf() != jump) f->setActive(jump);
    // Down to the screen and up again, once a second, on real time: a paused game still shows it.
    clock_ = jump ? clock_ + pal::Time::unscaledDeltaTime() : 0;
    // One sine turn a second, 30 units either way; a clock of 0 puts the finger back at rest.
    place.setAnchoredPosition(fingerRest_ + glm::vec2(0, 30.0f * std::sin(clock_ * 6.2832f)));
}
