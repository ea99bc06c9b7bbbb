/*
 * Builds the main menu in code: registration hands buildMenu to the engine, and buildMenu creates
 * the camera, the world and the canvas. MainManu and General are added to the camera first,
 * because the later builders take references to them, store the objects they create in their
 * fields and bind clicks to their methods. CustomAds is likewise made before the panel that fills
 * its holder fields. The toast strip is built last and then passed to the ads and the share
 * button. Several buttons start at zero scale and stay invisible until something enlarges them.
 */
#include "scenes/menu/menu_scene.h"

#include "Scripts/LevelSounds.h"
#include "Scripts/MainManu.h"
#include "Scripts/MoveJSON.h"
#include "Scripts/MyGlobalValues.h"
#include "Scripts/PersistentObjects.h"
#include "Scripts/Sound/General.h"
#include "ads/CustomAds.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/shape_renderer.h"
#include "platform/i18n/reword.h"
#include "platform/i18n/tr.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "scenes/arena/arena_sprites.h"
#include "scenes/arena/panel_style.h"
#include "scenes/arena/ui_kit.h"
#include "scenes/frontend/frontend_sprites.h"
#include "scenes/frontend/panels.h"
#include "scenes/menu/menu_diver_loop.h"
#include "scenes/share/share_button.h"
#include "shared/StoreKeys.h"
#include "shared/languages.h"
#include "shared/scene_names.h"

namespace menu {

namespace ui = arena::ui;
namespace style = arena::style;
namespace art = frontend::sprites;

namespace {

// Tied to the six Ad_Holder fields and to a grid of three columns by two rows; a different number
// needs all of these changed together.
constexpr int kHolders = 6;

// Returns the renderer so that the caller can set its kind, size and colours. The order argument
// settles the overlap: 0 for the sky up to 3 for the rock.
pal::ShapeRenderer& shape(const char* name, glm::vec2 at, int order) {
    pal::Object& o = pal::Object::create(name);
    o.setLocalPosition({at, 0});
    pal::ShapeRenderer& s = o.addComponent<pal::ShapeRenderer>();
    s.sortingOrder = order;
    return s;
}

// Sky, sun, sea and the rock the menu diver stands on; the diver is the one
// selected last, so the menu shows the player's own.
void buildWorld(MainManu& menu) {
    // The sky and the sea reach past the sides of the widest view (21:9).
    constexpr float kWorldWidth = 60.0f;
    pal::ShapeRenderer& sky = shape("Sky", {0, 2}, 0);
    sky.size = {kWorldWidth, 16};
    sky.color = pal::Color::hex(0x8fd3f4);
    sky.gradient = pal::Gradient::Vertical;
    sky.gradientColor = pal::Color::hex(0x2f7fc1);

    pal::ShapeRenderer& sun = shape("Sun", {2.2f, 2.4f}, 1);
    sun.kind = pal::ShapeKind::Circle;
    sun.radius = 0.7f;
    sun.color = pal::Color::hex(0xfff1b8);

    pal::ShapeRenderer& sea = shape("Sea", {0, -5.4f}, 2);
    sea.size = {kWorldWidth, 6};
    sea.color = pal::Color::hex(0x0d4f7a);
    sea.gradient = pal::Gradient::Vertical;
    sea.gradientColor = pal::Color::hex(0x1f8fbf);

    pal::ShapeRenderer& rock = shape("Rock", {0, 0}, 3);
    rock.kind = pal::ShapeKind::Polygon;
    // The flat top lies at y = -0.5, the height at which the diver is placed below; move one and
    // the other must follow.
    rock.points = {{-1.5f, -2.6f}, {-1.0f, -0.5f}, {1.0f, -0.5f}, {1.6f, -2.6f}};
    rock.color = pal::Color::hex(0x6b5a4e);
    rock.gradient = pal::Gradient::Vertical;
    rock.gradientColor = pal::Color::hex(0x9c8574);

    pal::Engine& engine = pal::Engine::current();
    const std::string diver = std::to_string(oneMore(MyGlobalValues::selected_Player));
    pal::Template model = engine.resource(diver);
    // A selection without a model of its own falls back to diver "1". If that is not registered
    // either, the menu is built without a diver and menu.player stays unset.
    if (!model) model = engine.resource("1");
    if (!model) return;
    pal::Object& player = engine.instantiate(model, glm::vec3(0, -0.5f, 0), glm::quat(1, 0, 0, 0));
    player.setName("MenuDiver");
    menu.player = &player;
    // The loop polls the animator after each update and calls menu.PlayerAnimation once
    // normalizedTime reaches 1. It tests both handles before using them.
    MenuDiverLoop& loop = player.addComponent<MenuDiverLoop>();
    loop.menu = &menu;
    loop.animator = player.getComponentInChildren<pal::Animator>();
}

void buildTitle(pal::Object& canvas, MainManu& menu) {
    // The name and the tagline both sit inside the ribbon's inner border.
    pal::Object& title = ui::image("Title", &canvas, ui::centred({0, 1250}, {900, 320}), art::titleRibbon()).object();
    // Measured from the ribbon's centre, the name's box spans -18 to 102 and the tagline's -72 to
    // -20, so 2 units keep them apart. The name has no N_ mark and is therefore not offered for
    // translation, unlike the tagline.
    ui::label("Name", &title, ui::centred({0, 42}, {800, 120}), "PALOMERRA", {100, pal::Color::white(),
                                                                               pal::TextAnchor::MiddleCenter, true});
    ui::label("Tagline", &title, ui::centred({0, -46}, {800, 52}), N_("cliff diving"),
              {40, pal::Color::hex(0xfff1b8), pal::TextAnchor::MiddleCenter, true});
    // The mark is given no picture; it marks a spot 550 units below the ribbon's centre. In
    // menu.title the ribbon is first and the mark second.
    pal::Object& mark = ui::element("TitleMark", &canvas, ui::centred({0, 700}, {10, 10}));
    menu.title = {&title, &mark};
}

void buildPlayButton(pal::Object& canvas, MainManu& menu) {
    pal::Button& play = ui::button("PlayButton", &canvas, ui::centred({0, -240}, {330, 330}), art::playButton(),
                                   pal::Color::white(), "");
    play.onClick.push_back(ui::call(&menu, &MainManu::Play));
    // At zero scale the button exists and is wired, but nothing of it shows until its scale is
    // raised.
    play.object().setLocalScale(glm::vec3(0.0f));
    menu.play_Btn = &play.object();
    // This group belongs to the canvas and names PLAY as its main action; each popup below carries
    // a group of its own.
    canvas.addComponent<pal::FocusGroup>().mainActions = {&play.object()};
}

// x is the offset from the parent's centre. The button is returned so that the caller can attach
// its click action; its zero scale keeps it unseen at first.
pal::Button& icon(const char* name, pal::Object& parent, float x, pal::SpriteRef sprite) {
    pal::Button& b = ui::button(name, &parent, ui::centred({x, 0}, {150, 150}), std::move(sprite), pal::Color::white(), "");
    b.object().setLocalScale(glm::vec3(0.0f));
    return b;
}

// The toggles of the settings drop-down, served by General on the camera.
void buildSettings(pal::Object& canvas, MainManu& menu, General& settings) {
    // The drop-down covers the canvas: the toggles stand in a column above the
    // settings button, the language choice at the top right, clear of the
    // share button and PLAY on every screen shape.
    pal::Object& drop = ui::element("SettingsIcons", &canvas, ui::stretched());
    // Makes one toggle and returns a handle to its picture, which General needs to swap the on and
    // off sprites. Heights count from the canvas's bottom edge: y = -180, 0 and 180 give 460, 640
    // and 820, so buttons 150 high stand 30 units apart. The x of -380 puts the column over the
    // gear in the lower bar.
    auto toggle = [&](const char* name, float y, pal::SpriteRef on, void (General::*fn)()) {
        pal::Button& b = ui::button(name, &drop, {{0.5f, 0}, {0.5f, 0}, {-380, 640 + y}, {150, 150}}, std::move(on),
                                    pal::Color::white(), "");
        b.onClick.push_back(ui::call(&settings, fn));
        b.object().setLocalScale(glm::vec3(0.0f));
        return pal::Handle<pal::Image>(b.object().getComponent<pal::Image>());
    };
    settings.musicImage = toggle("Music", -180, art::musicOn(), &General::Play_Music);
    settings.soundImage = toggle("Sound", 0, art::soundOn(), &General::Play_Sound);
    settings.vibrationImage = toggle("Vibration", 180, art::vibrationOn(), &General::Enable_Vibration);
    // The language: each press takes the next of the round (follow the system, then each language).
    pal::Button& language = ui::button("Language", &drop, {{1, 1}, {1, 1}, {-215, -540}, {380, 100}}, arena::sprites::pill(),
                                       arena::style::kNeutral, "");
    // The label starts empty and receives the caption function instead of a fixed string, so its
    // text can be worked out again when the language changes.
    pal::i18n::show(ui::label("Caption", &language.object(), ui::stretched(), "",
                              {36, pal::Color::white(), pal::TextAnchor::MiddleCenter, true}),
                    game::languageCaption);
    // The stored choice is read at each press and the next one derived from it, so the button
    // keeps no position in the round that could drift from the preference.
    language.onClick.push_back([] {
        level_sounds::button();
        game::chooseLanguage(game::nextLanguageChoice(pal::Prefs::GetString(keys::Language)));
    });
    language.object().setLocalScale(glm::vec3(0.0f));
    // The toggles were built with their on pictures. General gets both versions of each, as it
    // cannot show the off state from the image handles alone.
    settings.musicOn = art::musicOn();
    settings.musicOff = art::musicOff();
    settings.soundOn = art::soundOn();
    settings.soundOff = art::soundOff();
    settings.VibrationOn = art::vibrationOn();
    settings.VibrationOff = art::vibrationOff();
    // Hidden as a whole once its children exist. SettingBtn refers to this container and not to
    // the gear button that opens it.
    drop.setActive(false);
    menu.SettingBtn = &drop;
}

// Narrow enough to stay inside a safe area with rounded corners at the sides.
void buildLowerBar(pal::Object& canvas, MainManu& menu) {
    pal::Object& bar = ui::image("LowerBar", &canvas, {{0.5f, 0}, {0.5f, 0}, {0, 260}, {960, 190}}, arena::sprites::pill(),
                                 style::kBadge)
                           .object();
    // Five icons at steps of 190 with a width of 150 leave gaps of 40. The outer ones end 455
    // units from the centre, inside the bar's half width of 480.
    icon("Settings", bar, -380, art::gear()).onClick.push_back(ui::call(&menu, &MainManu::DropDownSettingIcons));
    icon("Rate", bar, -190, art::rateStar()).onClick.push_back(ui::call(&menu, &MainManu::RateUs));
    icon("Like", bar, 0, art::like()).onClick.push_back(ui::call(&menu, &MainManu::LikeUs));
    // The panel is looked up at the click and not captured here, because the popups are built
    // after this bar and the field is still unset now. The handle lets the click do nothing if the
    // menu is gone.
    icon("MoreGames", bar, 190, art::moreGames()).onClick.push_back([m = pal::Handle<MainManu>(&menu)] {
        if (m && m->customAdsPanel) m->openPanal(m->customAdsPanel.get());
    });
    icon("Exit", bar, 380, art::exitDoor()).onClick.push_back([m = pal::Handle<MainManu>(&menu)] {
        if (m && m->ExitPanal) m->openPanal(m->ExitPanal.get());
    });
    menu.lower_Bar = {&bar};
}

void buildExitPanel(pal::Object& canvas, MainManu& menu) {
    // A popup has two parts: the contents go into the frame, while opening and closing act on the
    // panel.
    frontend::Popup p = frontend::popup("ExitPanel", canvas, {780, 560});
    ui::label("Title", p.frame, {{0, 1}, {1, 1}, {0, -120}, {-60, 120}}, N_("Leave the game?"), style::title());
    ui::button("Yes", p.frame, ui::centred({-180, -60}, {300, 130}), arena::sprites::pill(), pal::Color::hex(0xd0463b),
               N_("QUIT"), style::title())
        .onClick.push_back(ui::call(&menu, &MainManu::ExitGame));
    pal::Button& stay = ui::button("No", p.frame, ui::centred({180, -60}, {300, 130}), arena::sprites::pill(),
                                   style::kGo, N_("STAY"), style::title());
    // closepanel is bound to the same panel that is stored in menu.ExitPanal, so the button closes
    // exactly what the Exit icon opens.
    stay.onClick.push_back(frontend::callWith(&menu, &MainManu::closepanel, p.panel));
    // Staying is the safe guess for a key pressed by mistake.
    p.panel->addComponent<pal::FocusGroup>().mainActions = {&stay.object()};
    menu.ExitPanal = p.panel;
}

// The cross-promotion panel; its holders start under names that are no game
// index, so the first fill counts none of them as a tap.
void buildPromotionPanel(pal::Object& canvas, MainManu& menu, CustomAds& ads) {
    frontend::Popup p = frontend::popup("CustomAdsPanel", canvas, {940, 1100});
    ui::label("Title", p.frame, {{0, 1}, {1, 1}, {0, -110}, {-60, 110}}, N_("More games"), style::title());
    pal::Object& grid = ui::element("Holders", p.frame, ui::centred({0, -20}, {840, 560}));
    // Pointers to the fields let the loop fill them by position: holder k goes into Ad_Holder(k +
    // 1).
    pal::ObjectRef* fields[kHolders] = {&ads.Ad_Holder1, &ads.Ad_Holder2, &ads.Ad_Holder3,
                                        &ads.Ad_Holder4, &ads.Ad_Holder5, &ads.Ad_Holder6};
    for (int k = 0; k < kHolders; ++k) {
        // k % 3 picks the column and k / 3 the row. For k = 4 that is column 1, row 1, hence (0,
        // -140); k = 0 lands at (-280, 140). The step of 280 leaves 30 units between holders 250
        // wide.
        const glm::vec2 at{-280.0f + 280.0f * float(k % 3), 140.0f - 280.0f * float(k / 3)};
        // The names run from "100" to "105". No picture and no click action are set here.
        pal::Button& holder = ui::button(std::to_string(100 + k), &grid, ui::centred(at, {250, 250}), nullptr,
                                         pal::Color::white(), "");
        *fields[k] = &holder.object();
    }
    pal::Button& close = ui::button("Close", p.frame, ui::centred({0, -450}, {360, 120}), arena::sprites::pill(),
                                    style::kQuiet, N_("CLOSE"), style::caption());
    close.onClick.push_back(frontend::callWith(&menu, &MainManu::closepanel, p.panel));
    p.panel->addComponent<pal::FocusGroup>().mainActions = {&close.object()};
    menu.customAdsPanel = p.panel;
}

void buildMenu() {
    pal::Engine& engine = pal::Engine::current();

    // One object carries the view, MainManu and General, so all three share the camera's lifetime.
    pal::Object& camera = pal::Object::create("Main Camera");
    camera.setTag("MainCamera");
    camera.setLocalPosition({0, 0, -10});
    pal::Camera& view = camera.addComponent<pal::Camera>();
    view.orthographicSize = 6;
    view.backgroundColor = pal::Color::hex(0x2f7fc1);
    MainManu& menu = camera.addComponent<MainManu>();
    // Both lookups use the keys under which registerPersistentTemplates registers its builders, so
    // that registration has to come before this scene is built.
    menu.Ads = engine.resource(game::kAdsTemplate);
    menu.musicprefab = engine.resource(game::kMusicTemplate);
    General& settings = camera.addComponent<General>();

    // The level table is installed before any level can start.
    pal::Object::create("LevelTable").addComponent<MoveJSON>();
    CustomAds& ads = pal::Object::create("CustomAds").addComponent<CustomAds>();

    // The world needs only MainManu; it is drawn by the shape renderers and not on the canvas.
    buildWorld(menu);

    pal::Object& canvas = ui::sceneCanvas();
    // Back to front.
    buildTitle(canvas, menu);
    buildPlayButton(canvas, menu);
    buildSettings(canvas, menu, settings);
    buildLowerBar(canvas, menu);
    // Anchored to the top left corner, 540 units down, level with the language button at the top
    // right.
    scenes::addShareButton(canvas, {0, 1}, {130, -540});
    // The popups follow the buttons so that they cover them, and the toast strip follows the
    // popups so that its messages show over an open panel.
    buildPromotionPanel(canvas, menu, ads);
    buildExitPanel(canvas, menu);
    menu.toast = &frontend::toastStrip(canvas, {0, -640});
    ads.toast = menu.toast;
    // Walks the finished canvas for share buttons, so it must come after addShareButton and after
    // the toast exists; a share button added later would get no toast.
    scenes::showShareResultsOn(canvas, *menu.toast);
}

}  // namespace

void registerMenuScene(pal::Engine& engine) { engine.registerScene(scene_names::kMenu, scene_names::kMenuIndex, buildMenu); }

}  // namespace menu
