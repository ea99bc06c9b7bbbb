/*
 * Builds the gallery screen: a carousel of divers, the button that selects or buys one, the arena
 * choice and the pop-ups. buildGallery puts the Gallery controller on the camera first, then
 * passes it to each builder, which stores pointers to its widgets there and connects the buttons
 * to the controller's methods. The carousel's own controller is made along the way and handed on,
 * because the arrow buttons need it. The builders run back to front, so their order is part of the
 * layout.
 */
#include "scenes/gallery/gallery_scene.h"

#include "Scripts/Gallery.h"
#include "Scripts/ScrollRect/ScrollRectSnapController.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/i18n/reword.h"
#include "platform/i18n/tr.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/panel_style.h"
#include "scenes/arena/ui_kit.h"
#include "scenes/divers/diver_look.h"
#include "scenes/frontend/frontend_sprites.h"
#include "scenes/frontend/panels.h"
#include "scenes/gallery/diver_presentation.h"
#include "scenes/gallery/gallery_pictures.h"
#include "scenes/gallery/locked_look.h"

namespace gallery {

namespace ui = arena::ui;
namespace style = arena::style;
namespace art = frontend::sprites;

namespace {

// One cell per diver, 400 wide with 100 between cells: half a pitch is 250.
constexpr glm::vec2 kCell{400, 560};
constexpr float kSpacing = 100;
// What an advertisement watched to its end pays (Gallery::CreditRewardCoins).
constexpr int kAdCoins = 20;
// Indexed by arena, as arenaPostcard is. Add a name whenever kArenas grows: a missing entry would
// be a null pointer, which cannot be turned into the string that label() takes.
const char* const kArenaNames[kArenas] = {N_("Dusk"), N_("Day"), N_("Sunset")};

void buildTopBar(pal::Object& canvas, Gallery& g) {
    // The bar's parts sit directly on the canvas, not under PlayerSelection, so hiding that
    // element leaves them in view.
    ui::button("Back", &canvas, {{0, 1}, {0, 1}, {110, -110}, {130, 130}}, art::back(), pal::Color::white(), "")
        .onClick.push_back(ui::call(&g, &Gallery::LoadScene));
    pal::Object& coins =
        ui::image("Coins", &canvas, {{1, 1}, {1, 1}, {-260, -110}, {440, 110}}, arena::sprites::pill(), style::kBadge)
            .object();
    // Room for a balance of nine digits.
    ui::image("Coin", &coins, ui::centred({-165, 0}, {84, 84}), arena::sprites::coin());
    g.coins_Text =
        &ui::label("Text", &coins, ui::centred({50, 0}, {320, 90}), "0", {46, pal::Color::white(), pal::TextAnchor::MiddleCenter, true});
}

// The window is the scroll view; its content carries the grid and the
// carousel, and each cell holds the diver's portrait as child 0 and, over it,
// the padlock shown while that diver is locked.
ScrollRectSnapController& buildCarousel(pal::Object& area, Gallery& g) {
    ui::label("Title", &area, {{0, 1}, {1, 1}, {0, -280}, {-100, 120}}, N_("Choose your diver"), style::title());
    pal::Object& window = ui::element("Window", &area, ui::centred({0, 80}, kCell));
    pal::ScrollRect& scroll = window.addComponent<pal::ScrollRect>();
    pal::Object& content = ui::element("Content", &window, ui::centred({0, 0}, kCell));
    scroll.content = &content;
    pal::GridLayoutGroup& grid = content.addComponent<pal::GridLayoutGroup>();
    grid.cellSize = kCell;
    grid.spacing = {kSpacing, 0};
    // Object names count from 1 but indexes from 0: the cell "Diver1" has look.diver 0 and the
    // portrait diverPortrait(0).
    for (int n = 0; n < divers::kDiverCount; ++n) {
        // The cell catches the pointer while the portrait and the padlock do not, so a press on
        // either lands on the cell.
        pal::Object& cell = ui::image("Diver" + std::to_string(n + 1), &content, ui::centred({0, 0}, kCell),
                                      arena::sprites::panel(), pal::Color::hex(0xffffff, 0.18f), true)
                                .object();
        pal::Image& portrait = ui::image("Model", &cell, ui::centred({0, -10}, {330, 512}), diverPortrait(n));
        pal::Animator& animator = portrait.object().addComponent<pal::Animator>(diverPresentationAnimation());
        portrait.object().addComponent<DiverPresentation>().animator = &animator;
        LockedLook& look = cell.addComponent<LockedLook>();
        look.diver = n;
        look.portrait = &portrait;
        look.padlock = &ui::image("Lock", &cell, ui::centred({0, 20}, {160, 160}), art::lock()).object();
    }
    ScrollRectSnapController& carousel = content.addComponent<ScrollRectSnapController>();
    // These repeat the grid's cell size and spacing and must change together with them. The cells
    // are 400 + 100 = 500 apart, so the third diver lies 1000 from the first.
    carousel.cellSizeX = kCell.x;
    carousel.cellSizeY = kCell.y;
    carousel.spacing = kSpacing;
    carousel.lerpingSpeed = 0.2f;
    carousel.focusedElementScale = 1.0f;
    carousel.unfocusedElementsScale = 0.6f;
    carousel.G1 = &g;
    g.ScrollObject = &carousel;
    // With the focus, Left and Right turn the carousel as its arrows do.
    window.addComponent<pal::Focusable>().onStep.push_back([c = pal::Handle<ScrollRectSnapController>(&carousel)](int step) {
        // The handle is empty once the carousel is gone, and the step is then ignored. Otherwise a
        // negative step goes back and anything else, zero included, goes forward.
        if (!c) return;
        step < 0 ? c->BackwardButtonPressed() : c->ForwardButtonPressed();
    });
    return carousel;
}

void buildMovementButtons(pal::Object& canvas, Gallery& g, ScrollRectSnapController& carousel) {
    pal::Object& buttons = ui::element("MovementButtons", &canvas, ui::stretched());
    // The arrows share the selection button's row at -450. Their inner edges are at 325 either
    // side of the centre and that button ends at 230, which leaves 95 between them.
    pal::Button& backward = ui::button("Backward", &buttons, ui::centred({-400, -450}, {150, 150}), art::chevronLeft(),
                                       pal::Color::white(), "");
    backward.onClick.push_back(ui::call(&carousel, &ScrollRectSnapController::BackwardButtonPressed));
    pal::Button& forward = ui::button("Forward", &buttons, ui::centred({400, -450}, {150, 150}), art::chevronRight(),
                                      pal::Color::white(), "");
    forward.onClick.push_back(ui::call(&carousel, &ScrollRectSnapController::ForwardButtonPressed));
    // The carousel also holds both arrow buttons, besides being the target of their clicks.
    carousel.BackwardButton = &backward;
    carousel.ForwardButton = &forward;
    // Both arrows hang under one element, so the gallery can show or hide the pair through a
    // single pointer.
    g.playerMovementBtn = &buttons;
}

// Child 0 is the select face, child 1 the price face.
void buildSelectionButton(pal::Object& canvas, Gallery& g) {
    // The caption is left empty on purpose: a caption would become child 0 and push the select and
    // price faces to 1 and 2.
    pal::Button& button = ui::button("SelectionButton", &canvas, ui::centred({0, -450}, {460, 150}),
                                     arena::sprites::pill(), style::kGo, "");
    button.onClick.push_back(ui::call(&g, &Gallery::CheckPlayerUnlock));
    pal::Object& select = ui::element("SelectFace", &button.object(), ui::stretched());
    ui::label("Text", &select, ui::stretched(), N_("SELECT"), style::title());
    pal::Object& price = ui::element("PriceFace", &button.object(), ui::stretched());
    ui::image("Lock", &price, ui::centred({-150, 0}, {70, 70}), art::lock());
    ui::image("Coin", &price, ui::centred({-60, 0}, {80, 80}), arena::sprites::coin());
    g.PlayerPriceText = &ui::label("Price", &price, ui::centred({80, 0}, {220, 110}), "", style::title());
    // Only one face may show at a time, since both lie over the same button; it starts on SELECT.
    price.setActive(false);
    g.selectionButton = &button.object();
    // This group sits on the canvas itself, while the arena, purchase and rating panels each carry
    // their own.
    canvas.addComponent<pal::FocusGroup>().mainActions = {&button.object()};
}

// Shown all the time at scale 0: the gallery only grows and shrinks it.
void buildPurchasePanel(pal::Object& canvas, Gallery& g) {
    pal::Object& panel = ui::element("PurchasePanel", &canvas, ui::stretched());
    // Reaches 2000 past the canvas on each side and catches presses, so nothing behind the open
    // panel can be pressed. As a child it shrinks with the panel, and at scale 0 it covers
    // nothing.
    ui::image("Shade", &panel, ui::bleeding(), nullptr, pal::Color(0, 0, 0, 0.55f), true);
    pal::Object& frame =
        ui::image("Frame", &panel, ui::centred({0, 0}, {860, 800}), arena::sprites::panel(), style::kFrame).object();
    ui::label("Title", &frame, {{0, 1}, {1, 1}, {0, -100}, {-60, 110}}, N_("Not enough coins"), style::title());
    g.purchaseMessage = &ui::label("Body", &frame, {{0, 1}, {1, 1}, {0, -225}, {-100, 120}}, "",
                                   {44, pal::Color::hex(0xdfe6f0), pal::TextAnchor::MiddleCenter, false});
    // A function supplies the text because the number has to be put into the translated sentence.
    // trn picks the singular or plural form from kAdCoins; with 20, English uses "coins".
    pal::i18n::show(*g.purchaseMessage, [] {
        return pal::fill(pal::trn("Watch an advertisement\nfor {n} coin.", "Watch an advertisement\nfor {n} coins.", kAdCoins),
                         {{"n", pal::i18n::number(kAdCoins)}});
    });
    pal::Button& watchAd = ui::button("WatchAd", &frame, ui::centred({0, -20}, {640, 140}), arena::sprites::pill(),
                                      pal::Color::hex(0xf28c28), "", style::title());
    // The button got an empty caption because this one needs a number filled in. Adding it here
    // under the name "Caption" gives the same child and path that button() would have made.
    pal::i18n::show(ui::label("Caption", &watchAd.object(), ui::stretched(), "", style::title()), [] {
        return pal::fill(pal::trn("+{n} COIN", "+{n} COINS", kAdCoins), {{"n", pal::i18n::number(kAdCoins)}});
    });
    watchAd.onClick.push_back(ui::call(&g, &Gallery::RewardedAd));
    pal::Button& watchToUnlock = ui::button("WatchAdToUnlock", &frame, ui::centred({0, -185}, {560, 120}),
                                            arena::sprites::pill(), style::kNeutral, N_("Unlock with an ad"), style::caption());
    watchToUnlock.onClick.push_back(ui::call(&g, &Gallery::WatchAdToUnlockItem));
    // The two advertisement buttons are kept as one list, apart from CLOSE, so they can be handled
    // together without touching the way out.
    g.adOffers = {&watchAd.object(), &watchToUnlock.object()};
    pal::Button& close = ui::button("Close", &frame, ui::centred({0, -325}, {360, 110}), arena::sprites::pill(),
                                    style::kQuiet, N_("CLOSE"), style::caption());
    close.onClick.push_back(ui::call(&g, &Gallery::HidePurchasePanel));
    // The panel opens only when the coins fall short, so its own action is
    // CLOSE; an advertisement is the player's choice, not where the keys start.
    panel.addComponent<pal::FocusGroup>().mainActions = {&close.object()};
    panel.setLocalScale(glm::vec3(0.0f));
    g.purchasingPanel = &panel;
}

void buildRatePanel(pal::Object& canvas, Gallery& g) {
    // The title takes two lines on this frame: its box has room for both above the body.
    frontend::Popup p = frontend::popup("RatePanel", canvas, {820, 720});
    // Two lines need the 190 height: the title spans 45 to 235 below the frame's top and the body
    // starts at 240, so only 5 separates them.
    ui::label("Title", p.frame, {{0, 1}, {1, 1}, {0, -140}, {-60, 190}}, N_("Enjoying Palomerra?"), style::title());
    ui::label("Body", p.frame, {{0, 1}, {1, 1}, {0, -300}, {-100, 120}}, N_("A rating helps us make more levels."),
              {44, pal::Color::hex(0xdfe6f0), pal::TextAnchor::MiddleCenter, false});
    pal::Button& rate = ui::button("Rate", p.frame, ui::centred({-180, -190}, {300, 130}), arena::sprites::pill(),
                                   style::kGo, N_("RATE"), style::title());
    rate.onClick.push_back(ui::call(&g, &Gallery::RateGame));
    p.panel->addComponent<pal::FocusGroup>().mainActions = {&rate.object()};
    // closepanel takes the panel to close as its argument, hence callWith instead of ui::call. The
    // listener does nothing if the gallery or the panel no longer exists.
    ui::button("Later", p.frame, ui::centred({180, -190}, {300, 130}), arena::sprites::pill(), style::kQuiet, N_("LATER"),
               style::caption())
        .onClick.push_back(frontend::callWith(&g, &Gallery::closepanel, p.panel));
    g.ratepanal = p.panel;
}

// The arena buttons wait off to the right, shrunk and upside down; the
// fly-in turns them upright at the marker.
void buildArenaPanel(pal::Object& canvas, Gallery& g) {
    pal::Object& panel = ui::element("ArenaPanel", &canvas, ui::stretched());
    pal::FocusGroup& keys = panel.addComponent<pal::FocusGroup>();
    for (int i = 0; i < kArenas; ++i) {
        // Centres at 290, -85 and -460 for the first three: 375 apart with faces 330 tall leaves
        // gaps of 45.
        pal::Button& b = ui::button("Arena" + std::to_string(i + 1), &panel, ui::centred({900, 290 - 375.0f * float(i)}, {528, 330}),
                                    arenaPostcard(i), pal::Color::white(), "");
        ui::label("Name", &b.object(), {{0, 0}, {1, 0}, {0, 40}, {0, 80}}, kArenaNames[i], style::caption());
        // One handler serves every arena; the button passed along is what tells it which was
        // pressed.
        b.onClick.push_back(frontend::callWith(&g, &Gallery::Selected_Arena, &b.object()));
        b.object().setLocalScale(glm::vec3(0.0f));
        b.object().setLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
        keys.mainActions.push_back(&b.object());
    }
    g.arena_Selecton_Panel = &panel;
    // In the carousel's title's place, so the screen is not empty before the buttons come.
    pal::Object& title = ui::label("ArenaTitle", &canvas, {{0, 1}, {1, 1}, {0, -270}, {-100, 120}}, N_("Choose an arena"),
                                   style::title())
                             .object();
    // The title is a child of the canvas, not of ArenaPanel, so it has to be shown and hidden
    // separately from the buttons.
    title.setActive(false);
    g.arenaTitle = &title;
    // An empty element whose position is all that counts, here the centre of the canvas. It is
    // separate from ArenaPanel, so it stays put if that panel moves.
    g.arena_Selecton_PanelPos = &ui::element("ArenaPanelPos", &canvas, ui::centred({0, 0}, {10, 10}));
}

void buildGallery() {
    pal::Object& camera = pal::Object::create("Main Camera");
    camera.setTag("MainCamera");
    camera.setLocalPosition({0, 0, -10});
    camera.addComponent<pal::Camera>().backgroundColor = pal::Color::hex(0x1f6fa8);
    // Must exist before the builders run, since they write into it. At this point none of its
    // widget pointers has been set by this scene; the calls below fill them in.
    Gallery& g = camera.addComponent<Gallery>();

    pal::Object& canvas = ui::sceneCanvas();
    // Back to front.
    pal::Object& selection = ui::element("PlayerSelection", &canvas, ui::stretched());
    g.player_Selection = &selection;
    buildTopBar(canvas, g);
    ScrollRectSnapController& carousel = buildCarousel(selection, g);
    buildMovementButtons(canvas, g, carousel);
    buildSelectionButton(canvas, g);
    buildArenaPanel(canvas, g);
    buildPurchasePanel(canvas, g);
    buildRatePanel(canvas, g);
    // Created last so that a toast lies over every panel, the purchase shade included.
    g.toast = &frontend::toastStrip(canvas, {0, -700});
}

}  // namespace

void registerGalleryScene(pal::Engine& engine) { engine.registerScene(scene_names::kGallery, scene_names::kGalleryIndex, buildGallery); }

}  // namespace gallery
