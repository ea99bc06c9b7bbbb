/*
 * Queues short messages and shows them one at a time on a strip that is built on first use. add
 * fills the queue, and phase, once per frame, counts down the current note, clears it when its
 * time is up and lets showNext take the next. showing_ doubles as the state: while it is empty,
 * nothing is on the strip.
 */
#include "platform/ui/player_notices.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/i18n/reword.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pal {

void PlayerNotices::post(std::string text) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
        log::info("for the player: " + text);
        return;
    }
    engine->ensureService<PlayerNotices>().add(std::move(text));
}

void PlayerNotices::add(std::string text) {
    // Empty text is refused because an empty showing_ means that no note is shown.
    if (text.empty() || text == showing_ || std::find(waiting_.begin(), waiting_.end(), text) != waiting_.end()) return;
    waiting_.push_back(std::move(text));
}

Object& PlayerNotices::strip() {
    if (strip_) return *strip_;
    Object& root = Object::create("Notices");
    RectTransform::of(root);
    root.addComponent<Canvas>().sortingOrder = kSortingOrder;
    // The strip is kept in strip_ and reused for later notes, so its root has to survive scene
    // changes.
    Engine::current().dontDestroyOnLoad(root);

    // Below the top of the screen, clear of notches and of a banner at either edge.
    Object& strip = Object::create("Strip", &root);
    RectTransform& rt = RectTransform::of(strip);
    rt.setAnchorMin({0.5f, 0.8f});
    rt.setAnchorMax({0.5f, 0.8f});
    rt.setSizeDelta({960, 170});
    Image& back = strip.addComponent<Image>();
    back.color = Color(0.08f, 0.09f, 0.11f, 0.92f);
    back.raycastTarget = false;

    Object& label = Object::create("Text", &strip);
    RectTransform& lt = RectTransform::of(label);
    lt.setAnchorMin({0, 0});
    lt.setAnchorMax({1, 1});
    // The label is inset from the strip by these amounts in total: 960 by 170 leaves 900 by 140
    // for the text.
    lt.setSizeDelta({-60, -30});
    Text& text = label.addComponent<Text>();
    text.fontSize = 44;
    text.bold = true;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color::white();
    text.raycastTarget = false;
    strip_ = &strip;
    return strip;
}

void PlayerNotices::showNext() {
    showing_ = waiting_.front();
    waiting_.pop_front();
    left_ = kShownFor;
    Object& s = strip();
    if (Object* label = s.child(0))
        if (auto* text = label->getComponent<Text>()) i18n::showMessage(*text, showing_);  // in the player's language
    s.setActive(true);
}

void PlayerNotices::phase(Phase phase) {
    // After the frame's scripts and tweens, before it is drawn: a note posted
    // during the frame shows in it.
    if (phase != Phase::Animation) return;
    Engine& engine = Engine::current();
    if (!showing_.empty()) {
        left_ -= Time::unscaledDeltaTime();
        if (left_ > 0) return;
        showing_.clear();
        if (strip_) strip_->setActive(false);
    }
    // Reached in the same frame in which a note runs out, so a waiting note follows without a gap.
    if (!waiting_.empty() && engine.activeScene()) showNext();
}

}  // namespace pal
