// The result of a judged dive: the target lines with their marks, the level
// caption, the stars and the replay-or-next control.
#include "Scripts/Animation/StarsAnimation.h"
#include "Scripts/GameManager.h"
#include "Scripts/TargetLines.h"
#include "platform/i18n/tr.h"
#include "platform/ui/draw_cache.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/panel_style.h"
#include "scenes/share/share_button.h"

namespace arena {

namespace {
void buildLines(pal::Object& frame, GameManager& gm) {
    pal::Object& lines = ui::element("Lines", &frame, {{0, 1}, {1, 1}, {0, -220}, {-140, 330}, {0.5f, 1}});
    const char* names[] = {"DiveLine", "ControlLine", "FlipsLine"};
    const char* texts[] = {target_lines::kDive, target_lines::kControl, target_lines::kFlips};
    for (size_t k = 0; k < 3; ++k) {
        pal::Text& line =
            ui::label(names[k], &lines, {{0, 1}, {1, 1}, {0, -55 - 110.0f * float(k)}, {0, 90}}, texts[k], style::line());
        // Met unless the judging crosses it.
        gm.resultMarks[k] = &ui::image("Mark", &line.object(), {{1, 0.5f}, {1, 0.5f}, {-40, 0}, {76, 76}}, sprites::tick());
        gm.ResultPanelInstructions[k] = &line;
    }
    gm.crossSPrite = sprites::cross();
}

void buildFooter(pal::Object& frame, GameManager& gm) {
    pal::Object& footer = ui::element("Footer", &frame, {{0, 0.5f}, {1, 0.5f}, {0, -150}, {0, 260}});
    gm.resultCaption = &ui::label("Caption", &footer, {{0, 1}, {1, 1}, {0, -30}, {0, 60}}, N_("Level"), style::caption());
    pal::Object& slots = ui::element("StarSlots", &footer, ui::centred({0, -45}, {480, 150}));
    gm.resultStarSlots = &slots;
    pal::Object& row = ui::element("Stars", &footer, ui::centred({0, -45}, {480, 150}));
    row.setActive(false);  // shown when the cleared result has grown in
    gm.resultStars = &row;
    StarsAnimation& fill = row.addComponent<StarsAnimation>();
    fill.stars = &row;
    fill.totalStars = 3;
    for (int k = 0; k < 3; ++k) {
        const ui::Box cell = ui::centred({-160 + 160.0f * float(k), k == 1 ? 12.0f : 0.0f}, {140, 140});
        ui::image("Slot" + std::to_string(k), &slots, cell, sprites::starSlot());
        pal::Image& star = ui::image("Star" + std::to_string(k), &row, cell, sprites::star());
        star.fillAmount = 0;
        star.object().setActive(false);
        fill.star.push_back(&star);
    }
    // A final miss says why in the stars' place, between WATCH and the share button.
    gm.failedReason = &ui::label("Reason", &footer, ui::centred({0, -45}, {540, 170}), "",
                                 {36, pal::Color::hex(0xffb199), pal::TextAnchor::MiddleCenter, true});
    gm.failedReason->object().setActive(false);
}

void buildButtons(pal::Object& frame, GameManager& gm) {
    pal::Object& faces = ui::element("ReplayOrNext", &frame, {{0.5f, 0}, {0.5f, 0}, {150, 130}, {380, 140}});
    gm.replayOrForwardButton = &faces;
    pal::Button& replay = ui::button("Replay", &faces, ui::stretched(), sprites::pill(), style::kNeutral, N_("REPLAY"),
                                     style::title());
    replay.onClick.push_back(ui::call(&gm, &GameManager::ReplayOrNext));
    replay.object().setActive(false);  // a final failure swaps the faces
    gm.replayFace = &replay.object();
    pal::Button& next =
        ui::button("Next", &faces, ui::stretched(), sprites::pill(), style::kGo, N_("NEXT"), style::title());
    next.onClick.push_back(ui::call(&gm, &GameManager::ReplayOrNext));
    next.object().setLocalScale(glm::vec3(0.0f));  // pops in after the coins
    gm.NextButtn = &next.object();

    pal::Button& home = ui::button("Home", &frame, {{0.5f, 0}, {0.5f, 0}, {-220, 130}, {300, 140}}, sprites::pill(),
                                   style::kQuiet, N_("HOME"), style::title());
    home.onClick.push_back(ui::call(&gm, &GameManager::BackToGallery));
    home.object().setLocalScale(glm::vec3(0.0f));
    gm.HomeButtn = &home.object();
}
}  // namespace

void buildResultPanel(pal::Object& canvas, GameManager& gm) {
    pal::Object& panel = ui::element("ResultPanel", &canvas, ui::centred({0, -40}, {900, 1180}));
    panel.setLocalScale(glm::vec3(0.0f));  // the judging grows it in
    gm.result_panel = &panel;

    pal::Object& frame = ui::image("Frame", &panel, ui::stretched(), sprites::panel(), style::kFrame).object();
    gm.resultTitle = &ui::label("Title", &frame, {{0, 1}, {1, 1}, {0, -110}, {-60, 120}}, N_("Level Cleared!"),
                                {80, pal::Color::hex(0xffd24a), pal::TextAnchor::MiddleCenter, true});
    buildLines(frame, gm);
    buildFooter(frame, gm);
    buildButtons(frame, gm);
    // NEXT, or REPLAY after a final miss.
    // Still once grown in, while the coins count up and fly over it.
    panel.addComponent<pal::DrawCache>();
    panel.addComponent<pal::FocusGroup>().mainActions = {gm.NextButtn, gm.replayFace};
    scenes::addShareButton(frame, {1, 0.5f}, {-105, -195}, 120);  // beside the stars
}

}  // namespace arena
