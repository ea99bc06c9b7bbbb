// Judging the water entry, the final failure, and the replay-or-next control.
#include "Scripts/DiveWitness.h"
#include "Scripts/GameManager.h"
#include "Scripts/LevelSounds.h"
#include "Scripts/StoredInt.h"
#include "platform/core/engine.h"
#include "platform/i18n/reword.h"
#include "platform/i18n/tr.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

using pal::Prefs;

judging::Targets GameManager::targets() const { return {diveType, HalfDiveType, control, Flips()}; }

void GameManager::markResultLine(size_t k, const pal::SpriteRef& sprite) const {
    if (pal::Image* image = k < resultMarks.size() ? resultMarks[k].get() : nullptr) image->sprite = sprite;
}

judging::Verdict GameManager::wouldMeet(const std::string& objectEntered) const {
    judging::Verdict v = judging::judge(targets(), objectEntered, flipCounter);
    v.control = v.control || Prefs::GetInt(keys::ControlComplete, 0) != 0;
    v.diveType = v.diveType || Prefs::GetInt(keys::DiveTypeComplete, 0) != 0;
    v.flips = v.flips || Prefs::GetInt(keys::FlipComplete, 0) != 0;
    return v;
}

void GameManager::CheckResult(const std::string& objectEntered) {
    if (pal::Text* text = resultCaption.get())
        pal::i18n::show(*text, [level = oneMore(Prefs::GetInt(keys::Level, 0))] {
                return pal::fill(pal::tr("Level {n}"), {{"n", pal::i18n::number(level)}});
            });

    // Every test runs, so every missed line is crossed; a target met in an
    // earlier try of this level is excused.
    const judging::Verdict counted = wouldMeet(objectEntered);
    if (!counted.control) {
        isLevelCleared = false;
        markResultLine(1, crossSPrite);
    }
    if (!counted.diveType) {
        markResultLine(0, crossSPrite);
        isLevelCleared = false;
    }
    if (!counted.flips) {
        markResultLine(2, crossSPrite);
        isLevelCleared = false;
    }

    // What the player missed and why, on the notice, the result and the replay.
    const auto reasonText = [targets = targets(), objectEntered, flips = flipCounter, counted] {
        std::string reason;
        for (const std::string& line : judging::missReasons(targets, objectEntered, flips, counted))
            reason += (reason.empty() ? "" : "\n") + line;
        return reason;
    };
    const std::string reason = reasonText();
    for (pal::Text* text : {secondChanceReason.get(), failedReason.get()})
        if (text) pal::i18n::show(*text, reasonText);
    if (DiveWitness* witness = DiveWitness::current()) witness->noteMissReason(reason);

    pal::TweenParams reveal;
    reveal.time = 0.5f;
    reveal.ease = pal::Ease::Spring;
    reveal.delay = 1;
    if (!isLevelCleared) {
        if (secondChance == 0) {
            secondChance = 1;
            ShowSecondChancePanel();
            showCoinBalance();
            return;
        }
        // A second chance, or a stored value that is neither 0 nor 1: either
        // way the miss is final, and the player must be able to replay.
        pal::services::ads().levelFinished(Prefs::GetInt(keys::Level, 0));
        LevelFailed();
        Invoke(&GameManager::PanelSound, 1);
        if (result_panel) pal::Tween::ScaleTo(*result_panel, glm::vec3(1.0f), reveal);
        showCoinBalance();
        return;
    }
    Invoke(&GameManager::CloseStatusPanel, 0.5f);
    pal::services::ads().levelFinished(Prefs::GetInt(keys::Level, 0));
    // The first dives' coach has done its work once a level is cleared with a flip.
    if (judging::flipsDone(flipCounter) >= 1) Prefs::SetInt(keys::CoachDone, 1);
    RewardCoins();
    Invoke(&GameManager::PanelSound, 1);
    reveal.onComplete = pal::Completion::call(this, &GameManager::animate_stars);
    if (result_panel) pal::Tween::ScaleTo(*result_panel, glm::vec3(1.0f), reveal);
    showCoinBalance();
}

void GameManager::LevelFailed() {
    if (StatusPanel) StatusPanel->setActive(false);
    if (pal::Text* text = resultTitle.get()) pal::i18n::showMessage(*text, N_("Failed!"));
    if (replayFace) replayFace->setActive(true);
    if (NextButtn) NextButtn->setActive(false);
    // HOME stays away after a final miss: REPLAY, alone on its row, sits in the middle.
    if (auto* faces = replayOrForwardButton ? replayOrForwardButton->getComponent<pal::RectTransform>() : nullptr)
        faces->setAnchoredPosition({0, faces->anchoredPosition().y});
    // No stars to fill: the reason takes their place.
    if (resultStarSlots) resultStarSlots->setActive(false);
    if (failedReason) failedReason->object().setActive(true);
}

void GameManager::PanelSound() { PlayPanelSound(); }

void GameManager::ReplayOrNext() {
    pal::services::ads().showInterstitial();
    level_sounds::button();
    pal::services::statistics().designEvent(levelEvent(":FailedAtLevel:"));
    // The face on show says which it was, however it was pressed (a tap, a
    // key, an automation call): NEXT moves on, REPLAY (after a final miss) does not.
    if (replayOrForwardButton && !(replayFace && replayFace->activeSelf())) {
        pal::services::statistics().designEvent(levelEvent(":LevelCompleted:"));
        Prefs::SetInt(keys::Level, oneMore(Prefs::GetInt(keys::Level, 0)));
    }
    ResetAttemptKeys();
    pal::Engine& engine = pal::Engine::current();
    if (pal::Scene* scene = engine.activeScene()) engine.loadScene(scene->buildIndex());
}
