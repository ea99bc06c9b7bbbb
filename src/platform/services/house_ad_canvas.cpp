/*
 * Builds one object tree with a banner strip and a full-screen overlay, both inactive at first,
 * and later only switches, fills and refits its parts. The handles that the show methods write
 * through are set in build, so an instance has to come from create. Update refits the canvas,
 * turns the banner and runs the overlay's countdown. A countdown that runs out and a tap on the
 * close control both end in endOverlay, which releases input and game time before it reports to
 * the caller of showOverlay.
 */
#include "platform/services/house_ad_canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/i18n/reword.h"
#include "platform/i18n/tr.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace pal {
namespace {

// Anchors and pivot are fractions, of the parent and of the element itself. On an axis where both
// anchors are equal, size is the element's own length; where they differ, it is added to the
// stretch between them, so a negative size leaves a margin.
struct Place {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.0f}, size{100.0f};
};

Object& element(Object& parent, const std::string& name, const Place& p) {
    Object& o = Object::create(name, &parent);
    RectTransform& rt = RectTransform::of(o);
    rt.setAnchorMin(p.anchorMin);
    rt.setAnchorMax(p.anchorMax);
    rt.setPivot(p.pivot);
    rt.setSizeDelta(p.size);
    rt.setAnchoredPosition(p.position);
    return o;
}

Image& image(Object& o, Color c) {
    Image& img = o.addComponent<Image>();
    img.color = c;
    return img;
}

Text& label(Object& parent, const std::string& name, const Place& p, int size, bool bold) {
    Object& o = element(parent, name, p);
    Text& t = o.addComponent<Text>();
    t.fontSize = size;
    t.bold = bold;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = Color::white();
    t.raycastTarget = false;
    return t;
}

// With the anchors on opposite corners and no extra size, this matches the parent exactly; the
// 4000 of kBleed instead adds 2000 units on every side.
const Place kFill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
// Past the safe area to the screen's edges, wherever the safe area lies.
const Place kBleed{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {4000, 4000}};

Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

HouseAdCanvas& HouseAdCanvas::create(std::vector<HouseAdGame> games) {
    Object& root = Object::create("HouseAds");
    RectTransform::of(root);
    Canvas& canvas = root.addComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    Engine::current().dontDestroyOnLoad(root);
    HouseAdCanvas& self = root.addComponent<HouseAdCanvas>();
    self.games_ = std::move(games);
    self.build();
    // Has to follow the adding of the Canvas: a completed fit is remembered, so without a Canvas
    // here its fit would not run until the screen or the safe area changed.
    self.keepToSafeArea();
    return self;
}

void HouseAdCanvas::build() {
    Object& root = object();

    Object& banner = element(root, "Banner", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBannerHeight}});
    image(banner, Color::hex(0x1d2733));
    // Wide enough for the word in every language ("WERBUNG", "РЕКЛАМА").
    Object& tag = element(banner, "Tag", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {200, 70}});
    image(tag, Color::hex(0xf2c94c));
    i18n::showMessage(label(tag, "Text", kFill, 34, true), N_("AD"));
    // 320 narrower than the banner and shifted 80 to the right, which leaves 240 free on the left
    // and 80 on the right. The tag ends at 24 + 200 = 224, so the name starts 16 units after it.
    bannerName_ = &label(banner, "Name", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {80, 0}, {-320, 0}}, 48, true);
    banner_ = &banner;
    banner.setActive(false);

    Object& overlay = element(root, "Overlay", kBleed);
    image(overlay, Color(0, 0, 0, 0.85f)).raycastTarget = true;  // takes every tap while shown
    Object& card = element(overlay, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 1240}});
    image(card, Color::white());
    kindLine_ = &label(card, "Kind", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -140}, {-80, 90}}, 44, false);
    Object& picture = element(card, "Picture", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {440, 440}});
    picture_ = &image(picture, Color::white());
    picture_->raycastTarget = false;
    title_ = &label(card, "Title", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -170}, {-80, 200}}, 88, true);
    countdown_ = &label(card, "Countdown", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {-80, 90}}, 52, true);
    Object& close = element(card, "Close", {{1, 1}, {1, 1}, {1, 1}, {-24, -24}, {120, 120}});
    image(close, Color(0, 0, 0, 0.35f));
    label(close, "Text", kFill, 64, true).text = std::string(1, 'X');  // a string of one, as GCC 12 warns wrongly on "X"
    close.addComponent<Button>().onClick.push_back([self = Handle<HouseAdCanvas>(this)] {
        if (self) self->endOverlay(false);
    });
    card_ = &card;
    close_ = &close;
    overlay_ = &overlay;
    overlay.setActive(false);
}

// Calling it again while the banner is up moves it to the other edge. Clock and index are kept
// while hidden: a banner hidden 3 s into its 5 s turn returns with the same game and turns 2 s
// later.
void HouseAdCanvas::showBanner(bool atTop) {
    if (games_.empty()) return;
    RectTransform& rt = RectTransform::of(*banner_);
    const float edge = atTop ? 1.0f : 0.0f;
    rt.setAnchorMin({0, edge});
    rt.setAnchorMax({1, edge});
    rt.setPivot({0.5f, edge});
    rt.setAnchoredPosition({0, 0});
    banner_->setActive(true);
    showBannerGame();
}

void HouseAdCanvas::hideBanner() { banner_->setActive(false); }
bool HouseAdCanvas::bannerShown() const { return banner_ && banner_->activeSelf(); }

// The index only grows and is wrapped on use: with 3 games, index 4 names the second. The static
// empty string gives the returned reference something lasting to refer to when there are no games.
const std::string& HouseAdCanvas::bannerGame() const {
    static const std::string none;
    return games_.empty() ? none : games_[bannerIndex_ % games_.size()].name;
}

// Needs at least one game, as the modulo would divide by zero otherwise; showBanner returns early
// on an empty list and Update asks for more than one.
void HouseAdCanvas::showBannerGame() {
    const HouseAdGame& g = games_[bannerIndex_ % games_.size()];
    // The name is captured by value, so the callable does not depend on the local reference g.
    i18n::show(*bannerName_, [name = g.name] { return fill(tr("Play {game}"), {{"game", name}}); });
    if (auto* img = banner_->getComponent<Image>()) img->color = darker(g.color, 0.8f);
}

void HouseAdCanvas::showOverlay(Kind kind, const HouseAdGame& game, float seconds, std::function<void(bool)> onEnd) {
    kind_ = kind;
    remaining_ = seconds;
    onEnd_ = std::move(onEnd);
    title_->text = game.name;
    picture_->sprite = game.picture;
    picture_->object().setActive(bool(game.picture));
    i18n::showMessage(*kindLine_, kind == Kind::AppOpen    ? N_("Welcome back! While you were away:")
                                  : kind == Kind::Rewarded ? N_("Watch to the end for your reward")
                                                           : N_("Advertisement"));
    if (auto* img = card_->getComponent<Image>()) img->color = game.color;
    // Reads kind_ and remaining_, so both must be set before this.
    showCountdown();
    overlay_->setActive(true);
    coverGame(true);
}

bool HouseAdCanvas::overlayShown() const { return overlay_ && overlay_->activeSelf(); }

std::string HouseAdCanvas::countdownText() const {
    // Rounds up, so 4.2 s left reads 5 and 0.3 s reads 1; a negative rest counts as 0.
    const int seconds = int(std::ceil(std::max(0.0f, remaining_)));
    const std::string pattern = tr(kind_ == Kind::Rewarded ? N_("Reward in {n}") : N_("Closes in {n}"));
    return fill(pattern, {{"n", i18n::number(seconds)}});
}

void HouseAdCanvas::showCountdown() { countdown_->text = countdownText(); }

// Does nothing when the overlay is already hidden, so one showing is not ended twice. The cover is
// lifted before the callback because a new overlay shown from there covers the game again, and
// lifting it afterwards would undo that. onEnd_ is emptied first for the same reason: the callback
// may store its successor there.
void HouseAdCanvas::endOverlay(bool ranOut) {
    if (!overlayShown()) return;
    overlay_->setActive(false);
    coverGame(false);
    // The call may show the next advertisement, so it goes last.
    if (auto done = std::exchange(onEnd_, {})) done(ranOut);
}

// Input and game time are held and released under the same key, this; covering_ remembers the
// state for OnDestroy.
void HouseAdCanvas::coverGame(bool covered) {
    covering_ = covered;
    if (auto* input = Engine::current().findService<InputSystem>()) input->setBlocked(this, covered);
    Time::holdGameTime(this, covered);
}

void HouseAdCanvas::OnDestroy() {
    // Going away with an advertisement up must not leave the game frozen.
    if (covering_) coverGame(false);
}

// Runs every frame but works only on a change; the first call passes because the empty optional
// equals no rectangle. On a 1000 x 2000 screen with a safe area from y 100, 1800 high and full
// width, the anchors become (0, 0.05) and (1, 0.95).
void HouseAdCanvas::keepToSafeArea() {
    const ScreenRect safe = Screen::safeArea();
    const glm::ivec2 screen{Screen::width(), Screen::height()};
    // A minimised window has no size: keep the last fit until it comes back.
    if (screen.x <= 0 || screen.y <= 0 || (fittedSafeArea_ == safe && fittedScreen_ == screen)) return;
    fittedSafeArea_ = safe;
    fittedScreen_ = screen;
    RectTransform& rt = RectTransform::of(object());
    const glm::vec2 size(screen);
    rt.setAnchorMin(glm::vec2(safe.x, safe.y) / size);
    rt.setAnchorMax(glm::vec2(safe.x + safe.width, safe.y + safe.height) / size);
    if (Canvas* canvas = object().getComponent<Canvas>()) canvas->fit();
}

void HouseAdCanvas::Update() {
    keepToSafeArea();
    const float dt = Time::unscaledDeltaTime();
    if (bannerShown() && games_.size() > 1) {
        bannerClock_ += dt;
        if (bannerClock_ >= kBannerTurn) {
            // Starting again from zero drops any excess, so even a 12 s frame moves on by one game
            // only.
            bannerClock_ = 0;
            ++bannerIndex_;
            showBannerGame();
        }
    }
    if (overlayShown()) {
        // Taken off before endOverlay runs, so an advertisement shown from the callback keeps its
        // full time until the next frame.
        remaining_ -= dt;
        if (remaining_ <= 0)
            endOverlay(true);
        else
            showCountdown();
    }
}

}  // namespace pal
