// The replay of the last dive: its recorder and player on the main camera,
// the overlay that covers the screen while it plays (a tap on it ends the
// replay; its own button shares the dive as a clip), the ring that marks the
// entering part, and the WATCH controls on the result panel and on the
// second-chance notice.
#include "Scripts/GameManager.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/draw/shape_renderer.h"
#include "platform/i18n/tr.h"
#include "platform/ui/focus.h"
#include "platform/ui/screen_wide.h"
#include "replay/DiveRecorder.h"
#include "replay/DiveReplay.h"
#include "scenes/arena/arena_panels.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/arena_templates.h"
#include "scenes/arena/panel_style.h"
#include "scenes/arena/ui_kit.h"

namespace arena {
namespace {
constexpr int kMarkerLayer = 40;  // over the sea and the splash

void addWatchButton(pal::Object& parent, const ui::Box& box, replay::DiveReplay& player) {
    pal::Button& button = ui::button("WatchButton", &parent, box, sprites::watch(), pal::Color::white(), "");
    ui::label("Caption", &button.object(), {{0.5f, 0}, {0.5f, 0}, {0, -28}, {box.size.x * 1.75f, 44}}, N_("WATCH"),
              {34, pal::Color::white(), pal::TextAnchor::MiddleCenter, true});
    button.onClick.push_back(ui::call(&player, &replay::DiveReplay::Play));
}

void buildMarker(replay::DiveReplay& player) {
    pal::Object& marker = pal::Object::create("EntryMarker");
    pal::ShapeRenderer& ring = marker.addComponent<pal::ShapeRenderer>();
    ring.kind = pal::ShapeKind::Circle;
    ring.radius = 0.55f;
    ring.color = pal::Color::hex(0xffd24a).withAlpha(0.18f);
    ring.outlineWidth = 0.1f;
    ring.outlineColor = pal::Color::hex(0xffd24a);
    ring.sortingOrder = kMarkerLayer;
    marker.setActive(false);
    player.marker = &marker;
}

void buildOverlay(pal::Object& canvas, replay::DiveReplay& player) {
    pal::Object& overlay = ui::element("ReplayOverlay", &canvas, ui::stretched());
    // The strip, the share button and the messages sit high, clear of the flight
    // and the entry. Under everything else of the overlay: a tap anywhere but on its own button ends the replay.
    pal::Button& cover = ui::button("Cover", &overlay, ui::stretched(), sprites::panel(),
                                    pal::Color::black().withAlpha(0), "");
    cover.onClick.push_back(ui::call(&player, &replay::DiveReplay::Stop));
    // Space and the pad's south button are the finger: they tap the cover too.
    cover.object().addComponent<pal::FingerSpot>();
    // Beside the UI's column on a wide screen too.
    cover.object().addComponent<pal::ScreenWide>();
    overlay.setActive(false);
    player.overlay = &overlay;

    // Everything of the overlay sits in one strip in the badges' place along the
    // top, clear of the diver on the highest cliff, the flight and the entry.
    pal::Object& strip = ui::image("Strip", &overlay, {{0.5f, 1}, {0.5f, 1}, {0, -150}, {940, 300}}, sprites::pill(),
                                   pal::Color(0.05f, 0.08f, 0.12f, 0.8f))
                             .object();
    ui::label("Title", &strip, {{0, 1}, {0.55f, 1}, {20, -62}, {-60, 92}}, N_("REPLAY"), style::title());
    pal::Button& share = ui::button("ShareClip", &strip, {{1, 1}, {1, 1}, {-215, -56}, {340, 88}}, sprites::pill(),
                                    style::kNeutral, N_("SHARE CLIP"), {42, pal::Color::white(), pal::TextAnchor::MiddleCenter, true});
    share.onClick.push_back(ui::call(&player, &replay::DiveReplay::ShareClip));
    player.shareClipButton = &share.object();
    // The keys reach the strip's button; the back key ends the replay.
    strip.addComponent<pal::FocusGroup>().mainActions = {&share.object()};
    const ui::LabelStyle row{38, pal::Color::white(), pal::TextAnchor::MiddleCenter, true};
    player.speedLabel = &ui::label("Speed", &strip, {{0, 0}, {0.5f, 0}, {0, 152}, {-40, 52}}, N_("1/2 SPEED"), row);
    player.entryLabel = &ui::label("Entry", &strip, {{0.5f, 0}, {1, 0}, {0, 152}, {-40, 52}}, "",
                                   {38, pal::Color::hex(0xffd24a), pal::TextAnchor::MiddleCenter, true});
    player.reasonLabel = &ui::label("Reason", &strip, {{0, 0}, {1, 0}, {0, 96}, {-60, 48}}, "",
                                    {34, pal::Color::hex(0xffb199), pal::TextAnchor::MiddleCenter, true});
    player.message = &ui::label("Message", &strip, {{0, 0}, {1, 0}, {0, 40}, {-60, 46}}, N_("Tap to go back"),
                                {32, pal::Color::white().withAlpha(0.85f), pal::TextAnchor::MiddleCenter, false});
}
// What a clip adds to the world in its pictures, on a canvas that is never on
// the screen: the game's name in a corner, and the title card over the first
// frames, over the sea, clear of the cliff and the flight.
void buildCaption(replay::DiveReplay& player) {
    pal::Object& caption = pal::Object::create("ClipCaption");
    caption.addComponent<pal::Canvas>().use = pal::CanvasUse::WorldPictures;
    // In the screen's corner on a wide screen too.
    pal::Object& wide = ui::element("Wide", &caption, ui::stretched());
    wide.addComponent<pal::ScreenWide>();
    ui::label("Name", &wide, {{1, 0}, {1, 0}, {-40, 40}, {420, 70}, {1, 0}}, pal::app::kProductName,
              {44, pal::Color::white().withAlpha(0.85f), pal::TextAnchor::MiddleRight, true});
    pal::Object& card = ui::image("Card", &caption, {{0.5f, 0}, {0.5f, 0}, {0, 330}, {960, 330}, {0.5f, 0}},
                                  sprites::pill(), pal::Color(0.05f, 0.08f, 0.12f, 0.78f))
                            .object();
    player.cardLevel = &ui::label("Level", &card, {{0, 1}, {1, 1}, {0, -70}, {-60, 90}}, "", style::title());
    player.cardTargets = &ui::label("Targets", &card, {{0, 0.5f}, {1, 0.5f}, {0, -5}, {-60, 60}}, "",
                                    {40, pal::Color::white(), pal::TextAnchor::MiddleCenter, false});
    player.cardResult = &ui::label("Result", &card, {{0, 0}, {1, 0}, {0, 75}, {-60, 64}}, "",
                                   {46, pal::Color::hex(0xffd24a), pal::TextAnchor::MiddleCenter, true});
    caption.setActive(false);
    player.caption = &caption;
    player.card = &card;
}
}  // namespace

void buildReplay(pal::Object& canvas, GameManager& gm) {
    pal::Object& camera = gm.object();
    replay::DiveRecorder& recorder = camera.addComponent<replay::DiveRecorder>();
    const pal::Handle<GameManager> level(&gm);
    recorder.flyingDiver = [level] { return level ? level->fallingPlayerAnimator.get() : nullptr; };
    recorder.runningDiver = [level]() -> const pal::Animator* {
        return level && level->mainPlayer ? level->mainPlayer->getComponent<pal::Animator>() : nullptr;
    };
    gm.backKeyTaken = replay::DiveReplay::holdsBackKey;
    replay::DiveReplay& player = camera.addComponent<replay::DiveReplay>();
    player.splash = pal::Engine::current().resource(kSplashTemplate);
    buildMarker(player);
    buildOverlay(canvas, player);
    buildCaption(player);
    player.stepAside = {gm.result_panel, gm.SecondChancePanel, gm.CoinPanel, gm.toast, gm.StatusPanel, gm.PlayerCtrlr,
                        canvas.find("HUD")};
    player.levelTitle = gm.levelHeaderText;
    player.targetLines.assign(gm.StatusInstructions.begin(), gm.StatusInstructions.end());

    // Left of the stars on the result panel, opposite the share button.
    if (pal::Object* frame = gm.result_panel ? gm.result_panel->child(0) : nullptr)
        addWatchButton(*frame, {{0, 0.5f}, {0, 0.5f}, {105, -195}, {120, 120}}, player);
    if (pal::Object* frame = gm.SecondChancePanel ? gm.SecondChancePanel->child(0) : nullptr) {
        addWatchButton(*frame, {{0.5f, 0}, {0.5f, 0}, {0, 118}, {110, 110}}, player);  // under the texts
        gm.SecondChancePanel->addComponent<pal::FocusGroup>();
    }
}

}  // namespace arena
