// The gallery's second half: the arena buttons fly in once a diver is
// selected; a press grows the button, shrinks them all away and loads the
// arena's level scene (arena i is the scene at build index i + 2).
#include "Scripts/Gallery.h"
#include "Scripts/PanelSound.h"
#include "Scripts/SoundManager.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "shared/scene_names.h"

namespace {

pal::TweenParams linear(float time) {
    pal::TweenParams p;
    p.time = time;
    p.ease = pal::Ease::Linear;
    return p;
}

}  // namespace

void Gallery::ShowArenaSelectionPanel() {
    if (!arena_Selecton_Panel) return;
    const float toX = arena_Selecton_PanelPos ? arena_Selecton_PanelPos->position().x : 0.0f;
    for (const auto& child : arena_Selecton_Panel->children()) {
        pal::Object& button = *child;
        pal::Tween::RotateAdd(button, glm::vec3(0, 0, 180), linear(0.7f));
        const glm::vec3 at = button.position();
        pal::Tween::MoveTo(button, glm::vec3(toX, at.y, at.z), linear(0.7f));
        pal::TweenParams grow;
        grow.time = 1;
        grow.ease = pal::Ease::Spring;
        pal::Tween::ScaleTo(button, glm::vec3(1.0f), grow);
    }
}

void Gallery::Selected_Arena(pal::Object* button) {
    PlayPanelSound();
    // The arena is the selected element's place among its siblings; with
    // nothing selected (a call from code), the button's own place.
    pal::Object* pressed = pal::EventSystem::currentSelectedGameObject();
    if (!pressed) pressed = button;
    if (!pressed) return;
    selected_Arena = int(pressed->siblingIndex());
    pal::TweenParams grow = linear(0.2f);
    grow.onComplete = pal::Completion::call(this, &Gallery::Close_Arena_Selection_Panel);
    pal::Tween::ScaleTo(*pressed, glm::vec3(1.2f), grow);
    if (auto* b = button ? button->getComponent<pal::Button>() : nullptr) b->interactable = false;
}

void Gallery::Close_Arena_Selection_Panel() {
    if (!arena_Selecton_Panel) return;
    for (const auto& child : arena_Selecton_Panel->children()) {
        pal::Object& button = *child;
        pal::Tween::ScaleTo(button, glm::vec3(0.0f), linear(0.5f));
        pal::TweenParams spin = linear(0.5f);
        spin.onComplete = pal::Completion::call(this, &Gallery::Selected_Arena_Load);
        pal::Tween::RotateAdd(button, glm::vec3(0, 0, -180), spin);
    }
}

void Gallery::Selected_Arena_Load() {
    pal::Engine::current().loadScene(scene_names::kFirstArenaIndex + selected_Arena);
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayGameplayMusic();
}
