// Level set-up, targets, start of play and the ways out of the level.
#include <charconv>

#include "Scripts/GameManager.h"
#include "Scripts/GlobalValues.h"
#include "Scripts/LevelSounds.h"
#include "Scripts/MyGlobalValues.h"
#include "Scripts/PersistentObjects.h"
#include "Scripts/Player.h"
#include "Scripts/TargetLines.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/i18n/reword.h"
#include "platform/i18n/tr.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "shared/scene_names.h"

using pal::Prefs;

namespace {
// "007" shows as "7"; text that is no integer (reported by the level reader) stays as it is.
std::string canonicalLevelId(const std::string& id) {
    long long value = 0;
    // from_chars accepts a minus but no leading plus, so the plus is stepped over here.
    const char* first = id.data() + (!id.empty() && id[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(first, id.data() + id.size(), value);
    // The whole text must be consumed: "+12" gives "12", while "7a", an empty text or a number too
    // large for long long comes back unchanged.
    return ec == std::errc() && end == id.data() + id.size() ? std::to_string(value) : id;
}

}  // namespace

// Finds the controller through the main camera, which must carry it as a component. Callers get
// null in a scene without a camera or without a controller on it.
GameManager* GameManager::current() {
    pal::Object* camera = pal::Engine::current().mainCameraObject();
    return camera ? camera->getComponent<GameManager>() : nullptr;
}

void GameManager::Awake() {
    // The base reads the level table first; Start relies on the level ID and the error text it
    // leaves behind.
    JSONReader::Awake();
    // Every sound of the level goes through the sound manager of the run, also
    // when the level is the first scene of the run.
    game::ensurePersistentObjects();
}

void GameManager::Start() {
    pal::services::statistics().initialize();
    // Has to come before PlayerSettingOnCliff, which moves the mainPlayer that is set here.
    SelectedCharacter();
    if (pal::Text* header = levelHeaderText.get()) header->text = canonicalLevelId(LevelID());
    showCoinBalance();
    // Stops before any target is drawn or stored, because the level record cannot be relied on.
    if (!levelDataError().empty()) {
        showLevelDataError();
        return;
    }
    // The second try shows no target panel and goes straight into play on the cliff at index 1.
    // The targets are read back from the store, and ticks are set again for those already met.
    if (secondChance != 0) {
        CurrentInstructions();
        PlayerSettingOnCliff(1);
        UserGonnaPlay();
        SecondChanceUpdateStatus();
        SecondChanceTarget();
        SetRotationType();
        UpdateResultPanel();
        return;
    }
    // The first try: new targets are drawn and the panel springs open. Play begins only when the
    // player presses the play control.
    PlayerSettingOnCliff(0);
    Target();
    if (target_Panel) {
        pal::TweenParams p;
        p.time = 0.5f;
        p.ease = pal::Ease::Spring;
        pal::Tween::ScaleTo(*target_Panel, glm::vec3(1.0f), p);
    }
}

void GameManager::showLevelDataError() {
    // The level cannot be played: the diver stands on the first cliff and the
    // target panel tells why, with no play control.
    PlayerSettingOnCliff(0);
    if (pal::Text* error = levelErrorText.get()) {
        pal::i18n::show(*error, [why = levelDataError()] { return pal::tr("This level cannot be played:") + "\n" + why; });
        error->object().setActive(true);
    }
    if (playButton) playButton->setActive(false);
    if (targetPanelList) targetPanelList->setActive(false);
    if (target_Panel) {
        pal::TweenParams p;
        p.time = 0.5f;
        p.ease = pal::Ease::Spring;
        pal::Tween::ScaleTo(*target_Panel, glm::vec3(1.0f), p);
    }
}

void GameManager::SelectedCharacter() {
    pal::Engine& engine = pal::Engine::current();
    const std::string name = std::to_string(oneMore(MyGlobalValues::selected_Player));
    pal::Template diverTemplate = engine.resource(name);
    // A missing diver falls back to diver "1". If that is missing too, mainPlayer and
    // fallingPlayer stay unset, which is why the other methods test them before use.
    if (!diverTemplate) {
        pal::log::warning("there is no diver \"" + name + "\"; the level uses diver \"1\"");
        diverTemplate = engine.resource("1");
    }
    if (!diverTemplate) {
        pal::log::error("the level has no diver to play");
        return;
    }
    pal::Object& diver = engine.instantiate(diverTemplate);
    // The order of the children is a contract with the diver resource: the first stands on the
    // cliff, the second makes the fall.
    mainPlayer = diver.child(0);
    fallingPlayer = diver.child(1);
    Player* player = mainPlayer ? mainPlayer->getComponent<Player>() : nullptr;
    // The spine is where the falling diver appears at launch; without it
    // PlayerDiveAnimationCompleted uses the position of mainPlayer.
    playerPos = player ? player->playerSpine : pal::ObjectRef();
    fallingPlayerAnimator = fallingPlayer ? fallingPlayer->getComponent<pal::Animator>() : nullptr;
}

// Hides the cliffs from 0 up to cliffCount, then shows only the last of them again. The diver is
// moved to each stand in turn, so the last existing one counts: with cliffCount 1 it ends on stand
// 1 with cliff 0 hidden and cliff 1 shown. Cliffs above cliffCount are not touched.
void GameManager::PlayerSettingOnCliff(int cliffCount) {
    for (int k = 0; k <= cliffCount; ++k) {
        if (pal::Object* cliff = cliffs ? cliffs->child(size_t(k)) : nullptr) cliff->setActive(false);
        pal::Object* stand = playerPosOnCliff ? playerPosOnCliff->child(size_t(k)) : nullptr;
        if (stand && mainPlayer) mainPlayer->setPosition(stand->position());
    }
    if (pal::Object* cliff = cliffs ? cliffs->child(size_t(cliffCount)) : nullptr) cliff->setActive(true);
    // The water target is the first destination point whichever cliff is used.
    if (pal::Object* dest = destPoints ? destPoints->child(0) : nullptr) playerDiveTargetPoint = dest->position();
}

// Sets the four targets of a first try, and for each fills the panel lines and stores the text.
// The stored copies are what a second chance reads after the scene has been loaded again, so a
// target added here needs storing too.
void GameManager::Target() {
    diveType = pal::Random::Range(0, 2) == 0 ? judging::kHead : judging::kLegs;
    Prefs::SetString(keys::DiveType, diveType);
    HalfDiveType = judging::halfEntryOf(diveType);
    // The panels number their lines differently. The target panel has dive, rotation, flips,
    // control as 0 to 3; the result panel has dive, control, flips as 0 to 2 and no line for the
    // rotation.
    FillTargetLine(targetPanelLines[0].get(), target_lines::kDive, diveType);
    FillTargetLine(ResultPanelInstructions[0].get(), target_lines::kDive, diveType);

    // Everything but exactly "f" counts as reverse, an empty text included.
    rotationType = RotationType() == "f" ? "Forward" : "Reverse";
    FillTargetLine(targetPanelLines[1].get(), target_lines::kRotation, rotationType);
    Prefs::SetString(keys::RotationType, rotationType);

    flipCount = Flips();
    FillTargetLine(targetPanelLines[2].get(), target_lines::kFlips, flipCount);
    FillTargetLine(ResultPanelInstructions[2].get(), target_lines::kFlips, flipCount);
    Prefs::SetString(keys::Flips, flipCount);

    control = Control();
    FillTargetLine(targetPanelLines[3].get(), target_lines::kControl, control);
    FillTargetLine(ResultPanelInstructions[1].get(), target_lines::kControl, control);
    Prefs::SetString(keys::Control, control);
}

void GameManager::Play() {
    level_sounds::button();
    // Off while the panel shrinks; UserGonnaPlay, or the closing of the tutorial, turns it on
    // again.
    if (PlayerCtrlr) PlayerCtrlr->setActive(false);
    // With no panel there is no tween whose completion could start play, so it starts directly.
    if (!target_Panel) return UserGonnaPlay();
    pal::TweenParams p;
    p.time = 0.25f;
    p.ease = pal::Ease::Linear;
    p.onComplete = pal::Completion::call(this, &GameManager::UserGonnaPlay);
    pal::Tween::ScaleTo(*target_Panel, glm::vec3(0.0f), p);
}

void GameManager::UserGonnaPlay() {
    // The tutorial opens only on a first try and only while its key is 0. Play is then started by
    // ToggleTutorialActive when the tutorial closes, not by the lines below.
    if (Prefs::GetInt(keys::Tutorial, 0) == 0 && secondChance == 0) {
        ToggleTutorialActive();
        return;
    }
    OpenStatusPanel();
    CurrentInstructions();
    if (PlayerCtrlr) PlayerCtrlr->setActive(true);
    isUserPlaying = true;
}

void GameManager::showCoinBalance() const {
    if (pal::Text* coinText = CoinText.get()) coinText->text = std::to_string(Prefs::GetInt(keys::Coins, 0));
}

// Joins the parts with colons, for example product:version:LevelCompleted:4 for a stored level of
// 4. The middle part must bring its own colon at both ends, and the level is the stored number,
// not the one shown to the player.
std::string GameManager::levelEvent(const char* middle) {
    return std::string(pal::app::kProductName) + ":" + pal::app::version() + middle +
           std::to_string(Prefs::GetInt(keys::Level, 0));
}

void GameManager::Home() {
    // Set before anything else, so that a GiveSecondChance due later in this frame does not load
    // the level over the menu.
    playerLeaving = true;
    level_sounds::button();
    pal::services::ads().showInterstitial();
    pal::Engine::current().loadScene(scene_names::kMenu);
}

void GameManager::BackToGallery() {
    playerLeaving = true;
    pal::services::statistics().designEvent(levelEvent(":ReturnToHomeAtLevel:"));
    level_sounds::button();
    GlobalValues::TempLevel += 1;
    // Interstitials on this way out begin only after the gallery has asked for a rating in this
    // run.
    if (GlobalValues::isRatePnlShown) pal::services::ads().showInterstitial();
    pal::Engine::current().loadScene(scene_names::kGallery);
}

void GameManager::ExitGame() { pal::app::quit(); }
