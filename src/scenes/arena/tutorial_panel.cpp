// How to dive, shown before the first play.
#include "Scripts/GameManager.h"
#include "platform/i18n/tr.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/how_to_dive_text.h"
#include "scenes/arena/panel_style.h"

namespace arena {

// Hidden in two ways, inactive and at zero scale, so showing it takes both activating it and
// growing it.
void buildTutorialPanel(pal::Object& canvas, GameManager& gm) {
    pal::Object& panel = ui::element("TutorialPanel", &canvas, ui::centred({0, -40}, {920, 1280}));  // clear of the top strip
    panel.setLocalScale(glm::vec3(0.0f));
    panel.setActive(false);
    gm.TutorialPanel = &panel;

    pal::Object& frame = ui::image("Frame", &panel, ui::stretched(), sprites::panel(), style::kFrame).object();
    ui::label("Title", &frame, {{0, 1}, {1, 1}, {0, -90}, {-60, 110}}, N_("How to Dive"), style::title());
    // One step a row: a picture and a few words.
    pal::Object& steps = ui::element("Steps", &frame, {{0, 1}, {1, 1}, {0, -190}, {-80, 760}, {0.5f, 1}});
    int row = 0;
    // Each call adds the next row down, because row is captured by reference: centres at -75,
    // -227, -379, -531 and -683, the last row ending at -753 of the 760 available. So the order of
    // the calls is the order on screen. The words are created first and are child 0 of the row;
    // the picture comes after them.
    auto step = [&](const std::string& name, const std::string& words) -> pal::Object& {
        pal::Object& line = ui::element(name, &steps, {{0, 1}, {1, 1}, {0, -75 - 152.0f * float(row++)}, {0, 140}});
        // Stretched across the 840 wide row less 200 and moved 90 right, the words start 190 from
        // the left. The widest picture, 150 centred at 70, ends at 145.
        ui::label("Words", &line, {{0, 0}, {1, 1}, {90, 0}, {-200, 0}}, words,
                  {46, pal::Color::white(), pal::TextAnchor::MiddleLeft, false});
        return line;
    };
    const ui::Box picture{{0, 0.5f}, {0, 0.5f}, {70, 0}, {120, 120}};
    // Jump and Roll begin with the wording for no input device; the other rows have one fixed
    // message each.
    pal::Object& jump = step("Jump", HowToDiveText::jumpWords(pal::InputDevice::None));
    ui::image("Picture", &jump, {{0, 0.5f}, {0, 0.5f}, {70, 0}, {96, 120}}, sprites::finger());
    pal::Object& roll = step("Roll", HowToDiveText::rollWords(pal::InputDevice::None));
    // The caption may reach a little past the round picture: "ROLL" is longer in some languages.
    ui::label("Caption", &ui::image("Picture", &roll, picture, sprites::roundFace(), style::kNeutral).object(),
              ui::centred({0, 0}, {140, 120}), N_("ROLL"), {32, pal::Color::white(), pal::TextAnchor::MiddleCenter, true});
    pal::Object& mark = step("Mark", N_("Green means let go: that part goes in first"));
    ui::label("Caption",
              &ui::image("Picture", &mark, {{0, 0.5f}, {0, 0.5f}, {70, 0}, {150, 64}}, sprites::pill(), style::kBadge)
                   .object(),
              ui::stretched(), N_("Head"), {32, pal::Color::hex(0x3ccf6e), pal::TextAnchor::MiddleCenter, true});
    pal::Object& targets = step("Targets", N_("Head or legs first, as asked. A or B: go in flat"));
    ui::image("Picture", &targets, picture, sprites::tick());
    pal::Object& retry = step("Retry", N_("Missed? One more try from higher up"));
    ui::image("Picture", &retry, picture, sprites::star());
    panel.addComponent<HowToDiveText>();
    HowToDiveText& words = *panel.getComponent<HowToDiveText>();
    // Relies on step() making the words before the picture: child 0 must stay the text, or
    // getComponent would look for it on the picture.
    words.jump = jump.child(0)->getComponent<pal::Text>();
    words.roll = roll.child(0)->getComponent<pal::Text>();

    // With no sprite and a clear tint the button is invisible but still catches the pointer, so
    // the box and the words beside it act as one target. Neither child catches presses itself.
    pal::Button& dontShow = ui::button("DontShow", &frame, {{0, 0}, {0, 0}, {290, 250}, {480, 90}}, nullptr,
                                       pal::Color::clear(), "");
    dontShow.onClick.push_back(ui::call(&gm, &GameManager::TutorialDontShow));
    pal::Image& box = ui::image("Box", &dontShow.object(), ui::centred({-190, 0}, {72, 72}), sprites::checkBox());
    pal::Object& check = ui::image("CheckMark", &box.object(), ui::stretched(), sprites::checkMark()).object();
    // The mark starts hidden, matching an unticked box; GameManager holds it through CheckMark.
    check.setActive(false);
    gm.CheckMark = &check;
    ui::label("Label", &dontShow.object(), ui::centred({50, 0}, {380, 80}), N_("Don't show again"),
              {40, pal::Color::white(), pal::TextAnchor::MiddleLeft, false});

    pal::Button& gotIt = ui::button("GotIt", &frame, {{0.5f, 0}, {0.5f, 0}, {0, 110}, {420, 130}}, sprites::pill(),
                                    style::kGo, N_("GOT IT"), style::title());
    gotIt.onClick.push_back(ui::call(&gm, &GameManager::ToggleTutorialActive));
    panel.addComponent<pal::FocusGroup>().mainActions = {&gotIt.object()};
}

}  // namespace arena
