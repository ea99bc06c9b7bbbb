// The status panel that lists the targets during the dive and ticks the met
// ones, and the tutorial that opens before the first play.
#include "Scripts/GameManager.h"
#include "Scripts/TargetLines.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"

using pal::Prefs;

void GameManager::OpenStatusPanel() {
    if (StatusPanel) StatusPanel->setActive(true);
}

void GameManager::CloseStatusPanel() {
    if (StatusPanel) StatusPanel->setActive(false);
}

void GameManager::CurrentInstructions() {
    // This order fixes the line numbers that markStatusLine is called with: 0 dive type, 1
    // control, 2 flips.
    const char* stored[] = {keys::DiveType, keys::Control, keys::Flips};
    const char* lines[] = {target_lines::kDive, target_lines::kControl, target_lines::kFlips};
    for (size_t k = 0; k < 3; ++k) FillTargetLine(StatusInstructions[k].get(), lines[k], Prefs::GetString(stored[k]));
}

// The tick is the image on the first child of the text line. A line without that child or image is
// passed over silently.
void GameManager::markStatusLine(size_t k) const {
    pal::Text* line = StatusInstructions[k].get();
    pal::Object* mark = line ? line->object().child(0) : nullptr;
    if (pal::Image* image = mark ? mark->getComponent<pal::Image>() : nullptr) image->sprite = TickSprite;
}

// Ticks the targets met by this entry and stores a mark for each. Marks are only set here, not
// cleared, so a target met on the first try still counts on the second; ResetAttemptKeys removes
// them.
void GameManager::UpdateStatusPanel(const std::string& objectEntered) {
    const std::string entered = judging::enteredType(objectEntered, diveType, HalfDiveType);
    if (diveType == entered) {
        markStatusLine(0);
        Prefs::SetInt(keys::DiveTypeComplete, 1);
    }
    // A half-entry control is judged on every try; only the others are remembered.
    if (!judging::isHalfEntryControl(control) && entered != HalfDiveType) {
        markStatusLine(1);
        Prefs::SetInt(keys::ControlComplete, 1);
    }
    if (judging::flipsDone(flipCounter) >= judging::flipsTarget(Flips())) {
        markStatusLine(2);
        Prefs::SetInt(keys::FlipComplete, 1);
    }
}

void GameManager::ToggleStatusBtn() {
    if (!panalOfStatus) return;
    const glm::vec3 at = panalOfStatus->localPosition();
    // The icon and the slide below are both chosen from the state before the press, so
    // isStatuspnlOpen may change only at the end.
    if (statusBtn) statusBtn->sprite = isStatuspnlOpen ? StatusOff : StatusOn;
    pal::TweenParams p;
    p.time = 0.5f;
    p.ease = pal::Ease::Linear;
    p.isLocal = true;
    p.ignoreTimeScale = true;
    // Only x moves: 0 is the open place and 1300 the closed one.
    pal::Tween::MoveTo(*panalOfStatus, glm::vec3(isStatuspnlOpen ? 1300.0f : 0.0f, at.y, at.z), p);
    isStatuspnlOpen = !isStatuspnlOpen;
}

// Opens or closes depending on whether the panel is active now, so the same call serves both.
// Opening returns early and holds play back; closing does what UserGonnaPlay does without a
// tutorial, but releases play through playGate.
void GameManager::ToggleTutorialActive() {
    if (TutorialPanel && !TutorialPanel->activeSelf()) {
        TutorialPanel->setActive(true);
        isUserPlaying = false;
        pal::TweenParams p;
        p.time = 1;
        p.ease = pal::Ease::EaseOutQuart;
        pal::Tween::ScaleTo(*TutorialPanel, glm::vec3(1.0f), p);
        return;
    }
    // Closing; a scene without a tutorial closes it at once, so play is never stuck.
    Prefs::SetInt(keys::Tutorial, 1);
    if (TutorialPanel) {
        // Back to zero size, so that the next opening grows from nothing again.
        TutorialPanel->setLocalScale(glm::vec3(0.0f));
        TutorialPanel->setActive(false);
    }
    OpenStatusPanel();
    CurrentInstructions();
    if (PlayerCtrlr) PlayerCtrlr->setActive(true);
    StartCoroutine(playGate());
}

// Keeps isUserPlaying false for one more second after the tutorial closes; until then onClickRoll
// ignores the roll control.
pal::Routine GameManager::playGate() {
    co_await pal::WaitForSeconds{1};
    isUserPlaying = true;
}

void GameManager::TutorialDontShow() {
    if (!CheckMark) return;
    const bool show = !CheckMark->activeSelf();
    CheckMark->setActive(show);
    // UserGonnaPlay reads this key: 1 skips the tutorial, 0 lets it open.
    Prefs::SetInt(keys::Tutorial, show ? 1 : 0);
}
