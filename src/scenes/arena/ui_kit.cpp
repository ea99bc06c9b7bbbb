/*
 * Turns a Box and a few style values into UI objects, each builder resting on the one below it:
 * button() calls image() and label(), and both of those start from element(). Each returns a
 * reference to what it made, so callers can nest further elements or attach listeners. Only
 * button() makes its image catch the pointer by itself; labels never do, so a press on a caption
 * reaches the face under it.
 */
#include "scenes/arena/ui_kit.h"

#include "Scripts/SafeAreaDetection.h"
#include "Scripts/SafeAreaPanel.h"
#include "platform/i18n/reword.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace arena::ui {

pal::Object& element(const std::string& name, pal::Object* parent, const Box& box) {
    pal::Object& o = pal::Object::create(name, parent);
    pal::RectTransform& rect = pal::RectTransform::of(o);
    rect.setAnchorMin(box.anchorMin);
    rect.setAnchorMax(box.anchorMax);
    rect.setPivot(box.pivot);
    // With anchors apart, size is added to the span between them: {-100, 120} on a full-width
    // anchor pair gives the parent's width less 100, and a height of 120.
    rect.setSizeDelta(box.size);
    rect.setAnchoredPosition(box.position);
    return o;
}

pal::Object& sceneCanvas() {
    pal::Object& canvas = pal::Object::create("Canvas");
    canvas.addComponent<pal::Canvas>();
    canvas.addComponent<SafeAreaPanel>();
    canvas.addComponent<SafeAreaDetection>();
    return canvas;
}

pal::Text& label(const std::string& name, pal::Object* parent, const Box& box, const std::string& text,
                 const LabelStyle& style) {
    pal::Text& t = element(name, parent, box).addComponent<pal::Text>();
    // Texts follow the language; one with no message in the catalogue (a
    // number, a name) shows as given.
    if (!text.empty()) pal::i18n::showMessage(t, text);
    t.fontSize = style.fontSize;
    t.color = style.color;
    t.alignment = style.alignment;
    t.bold = style.bold;
    t.raycastTarget = false;
    return t;
}

pal::Image& image(const std::string& name, pal::Object* parent, const Box& box, pal::SpriteRef sprite,
                  pal::Color color, bool catchesPointer) {
    pal::Image& i = element(name, parent, box).addComponent<pal::Image>();
    i.sprite = std::move(sprite);
    i.color = color;
    i.raycastTarget = catchesPointer;
    return i;
}

pal::Button& button(const std::string& name, pal::Object* parent, const Box& box, pal::SpriteRef face,
                    pal::Color tint, const std::string& caption, const LabelStyle& style) {
    pal::Image& i = image(name, parent, box, std::move(face), tint, true);
    // An empty caption creates no child at all, so children the caller adds start at index 0.
    if (!caption.empty()) label("Caption", &i.object(), stretched(), caption, style);
    return i.object().addComponent<pal::Button>();
}

}  // namespace arena::ui
