// How to dive, shown before the first play.
#include "Scripts/GameManager.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/how_to_dive_text.h"
#include "scenes/arena/panel_style.h"

namespace arena {

// Builds the panel both inactive and at scale zero, so showing it takes two steps: switching it on
// and growing it.
void buildTutorialPanel(pal::Object& canvas, GameManager& gm) {
    pal::Object& panel = ui::element("TutorialPanel", &canvas, ui::centred({0, -40}, {920, 1280}));  // clear of the top strip
    panel.setLocalScale(glm::vec3(0.0f));
    panel.setActive(false);
    gm.TutorialPanel = &panel;

    pal::Object& frame = ui::image("Frame", &panel, ui::stretched(), sprites::panel(), style::kFrame).object();
    ui::label("Title", &frame, {{0, 1}, {1, 1}, {0, -90}, {-60, 110}}, "How to Dive", style::title());
    // Starts with the finger text, as None stands for no device yet. The box is 810 by 860 units
    // and begins 150 below the top, just under the title's end at 145.
    pal::Text& body = ui::label("Body", &frame, {{0, 0}, {1, 1}, {0, 60}, {-110, -420}},
                                HowToDiveText::textFor(pal::InputDevice::None), style::body());
    // Keeps the label in step with the device in use; without the body handle its Update returns
    // at once.
    panel.addComponent<HowToDiveText>().body = &body;

    // No sprite and a clear colour: the button is only a press area of 480 by 90, so a press on
    // the box or on the words counts alike.
    pal::Button& dontShow = ui::button("DontShow", &frame, {{0, 0}, {0, 0}, {290, 250}, {480, 90}}, nullptr,
                                       pal::Color::clear(), "");
    dontShow.onClick.push_back(ui::call(&gm, &GameManager::TutorialDontShow));
    pal::Image& box = ui::image("Box", &dontShow.object(), ui::centred({-190, 0}, {72, 72}), sprites::checkBox());
    pal::Object& check = ui::image("CheckMark", &box.object(), ui::stretched(), sprites::checkMark()).object();
    // Starts unticked; gm holds the mark so that the choice can be shown later.
    check.setActive(false);
    gm.CheckMark = &check;
    ui::label("Label", &dontShow.object(), ui::centred({50, 0}, {380, 80}), "Don't show again",
              {40, pal::Color::white(), pal::TextAnchor::MiddleLeft, false});

    pal::Button& gotIt = ui::button("GotIt", &frame, {{0.5f, 0}, {0.5f, 0}, {0, 110}, {420, 130}}, sprites::pill(),
                                    style::kGo, "GOT IT", style::title());
    gotIt.onClick.push_back(ui::call(&gm, &GameManager::ToggleTutorialActive));
    // Only the confirming button is a main action, not the tick box.
    panel.addComponent<pal::FocusGroup>().mainActions = {&gotIt.object()};
}

}  // namespace arena
