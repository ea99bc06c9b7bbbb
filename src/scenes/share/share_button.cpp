/*
 * Builds a captioned share button whose click goes to a Test component on the same object. Buttons
 * are made without a toast; once the scene has built its strip, showShareResultsOn must be called
 * to connect them.
 */
#include "scenes/share/share_button.h"

#include "Scripts/Test.h"
#include "platform/core/handle.h"
#include "platform/i18n/tr.h"
#include "platform/ui/button.h"
#include "scenes/arena/ui_kit.h"
#include "scenes/frontend/svg_sprite.h"

namespace scenes {

// Three linked dots on a blue disc: the share sign players know.
pal::SpriteRef shareIcon() {
    // The static local registers the sprite on the first call only; later calls return the same
    // reference.
    static const pal::SpriteRef icon = frontend::addSvgSprite(
        "ShareButton", 128, 128,
        "<circle cx='64' cy='64' r='60' fill='#2f8fe0'/>"
        "<circle cx='64' cy='64' r='54' fill='none' stroke='#ffffff' stroke-opacity='0.35' stroke-width='5'/>"
        "<path d='M82 40 L46 62 L82 86' fill='none' stroke='#fff' stroke-width='8' stroke-linejoin='round'/>"
        "<circle cx='84' cy='38' r='13' fill='#fff'/><circle cx='44' cy='64' r='13' fill='#fff'/>"
        "<circle cx='84' cy='90' r='13' fill='#fff'/>");
    return icon;
}

pal::Button& addShareButton(pal::Object& parent, glm::vec2 anchor, glm::vec2 position, float size) {
    namespace ui = arena::ui;
    // Using the anchor for both corners keeps the button at its given size whatever the parent's
    // size.
    pal::Button& button = ui::button("ShareButton", &parent, {anchor, anchor, position, {size, size}}, shareIcon(),
                                     pal::Color::white(), "");
    // The caption's width follows the button: 140 gives 245 units.
    ui::label("Caption", &button.object(), {{0.5f, 0}, {0.5f, 0}, {0, -28}, {size * 1.75f, 44}}, N_("SHARE"),
              {34, pal::Color::white(), pal::TextAnchor::MiddleCenter, true});
    Test& sharer = button.object().addComponent<Test>();
    // No picture handed over: the share captures the screen as the player sees it.
    button.onClick.push_back([sharer = pal::Handle<Test>(&sharer)] {
        if (Test* t = sharer.get()) t->ShareScreenshotWithText(nullptr);
    });
    return button;
}

// Checks the root itself, then descends into every child, so nesting does not matter. Only buttons
// that already exist are reached.
void showShareResultsOn(pal::Object& root, pal::Object& toast) {
    if (Test* sharer = root.getComponent<Test>()) sharer->toast = &toast;
    for (const auto& child : root.children()) showShareResultsOn(*child, toast);
}

}  // namespace scenes
