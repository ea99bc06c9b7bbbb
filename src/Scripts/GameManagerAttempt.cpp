// The attempts of one level: the per-attempt keys and the second chance that a
// first-try miss grants, which replays the level from the next cliff with the
// same targets.
#include "Scripts/GameManager.h"
#include "Scripts/TargetLines.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"

using pal::Prefs;

// Clears the second-chance mark and the three met-target marks but leaves the stored target
// strings alone. ReplayOrNext runs this before it reloads the scene; without it wouldMeet would
// excuse the next attempt from targets met in this one.
void GameManager::ResetAttemptKeys() {
    Prefs::SetInt(keys::SecondChance, 0);
    Prefs::SetInt(keys::DiveTypeComplete, 0);
    Prefs::SetInt(keys::ControlComplete, 0);
    Prefs::SetInt(keys::FlipComplete, 0);
}

void GameManager::ShowSecondChancePanel() {
    if (!SecondChancePanel) return;
    SecondChancePanel->setActive(true);
    pal::TweenParams p;
    p.time = 1;
    p.ease = pal::Ease::EaseOutBack;
    p.onComplete = pal::Completion::call(this, &GameManager::InvokeSecondChance);
    pal::Tween::ScaleFrom(*SecondChancePanel, glm::vec3(0.3f), p);
}

void GameManager::InvokeSecondChance() { Invoke(&GameManager::GiveSecondChance, 1.5f); }

void GameManager::GiveSecondChance() {
    // A Home or gallery press earlier in this frame wins over the reload.
    if (playerLeaving) return;
    if (SecondChancePanel) SecondChancePanel->setActive(false);
    pal::Engine& engine = pal::Engine::current();
    if (pal::Scene* scene = engine.activeScene()) engine.loadSceneAsync(scene->buildIndex());
}

void GameManager::SecondChanceUpdateStatus() {
    // Same order as the status lines: 0 dive type, 1 control, 2 flips.
    const char* completion[] = {keys::DiveTypeComplete, keys::ControlComplete, keys::FlipComplete};
    for (size_t k = 0; k < 3; ++k)
        if (Prefs::GetInt(completion[k], 0) == 1) markStatusLine(k);
}

// Reads back what Target stored on the first try instead of drawing again, so the replay keeps its
// targets. The half entry is not stored; it is derived from the dive type.
void GameManager::SecondChanceTarget() {
    diveType = Prefs::GetString(keys::DiveType);
    HalfDiveType = judging::halfEntryOf(diveType);
    flipCount = Prefs::GetString(keys::Flips);
    control = Prefs::GetString(keys::Control);
}

void GameManager::SetRotationType() {
    const std::string stored = Prefs::GetString(keys::RotationType);
    // Any other stored text leaves rotationType as it was, because Update turns the diver for
    // these two words only.
    if (stored == "Forward" || stored == "Reverse") rotationType = stored;
}

void GameManager::UpdateResultPanel() {
    const char* stored[] = {keys::DiveType, keys::Control, keys::Flips};
    const char* lines[] = {target_lines::kDive, target_lines::kControl, target_lines::kFlips};
    for (size_t k = 0; k < 3; ++k)
        FillTargetLine(ResultPanelInstructions[k].get(), lines[k], Prefs::GetString(stored[k]));
}
