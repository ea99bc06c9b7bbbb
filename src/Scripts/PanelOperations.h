#pragma once
// The panel transitions and the generic toast that every scene controller
// offers under the same names. A panel object's child 1 is its content frame,
// the part that grows and shrinks; the panel itself is shown and hidden. The
// toast is a strip with an image and, as child 0, a text; it is never shown or
// hidden, only faded through the alpha of its two colours.
#include <cmath>
#include <string>

#include "Scripts/PanelSound.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

template <class Controller>
class PanelOperations {
public:
    void openPanal(pal::Object* obj) {
        PlayPanelSound();
        if (!obj) return;
        obj->setActive(true);
        pal::Object* frame = obj->child(1);
        if (!frame) return;
        frame->setLocalScale(glm::vec3(0.0f));
        pal::TweenParams p;
        p.time = 0.25f;
        p.ease = pal::Ease::Linear;
        p.isLocal = true;
        p.ignoreTimeScale = true;
        pal::Tween::ScaleTo(*frame, glm::vec3(1.0f), p);
    }

    void closepanel(pal::Object* obj) {
        PlayPanelSound();
        if (!obj) return;
        pal::Object* frame = obj->child(1);
        if (!frame) return;
        pal::TweenParams p;
        p.time = 0.25f;
        p.ease = pal::Ease::Linear;
        p.isLocal = true;
        p.ignoreTimeScale = true;
        p.onComplete = pal::Completion::call<Controller, pal::Object*>(self(), &Controller::deactivePanel, obj);
        pal::Tween::ScaleTo(*frame, glm::vec3(0.0f), p);
    }

    void deactivePanel(pal::Object* obj) {
        if (obj) obj->setActive(false);
    }

    // Fades the toast in (text twice as fast as the strip), holds one frame and
    // fades it out, on game time. The last alpha written is the last
    // non-negative value of the fade counter, never exactly 0. A toast to be
    // read closely (an address to type) sets its text smaller and holds longer.
    struct ToastLook {
        float textScale = 1.0f;
        float holdSeconds = 0.0f;  // beyond the one frame
    };
    static pal::Routine genericToast(pal::ObjectRef toast, std::string ad, ToastLook look = {}) {
        if (!toast) co_return;
        pal::Object* textObject = toast->child(0);
        pal::Handle<pal::Image> strip = toast->getComponent<pal::Image>();
        pal::Handle<pal::Text> label = textObject ? textObject->getComponent<pal::Text>() : nullptr;
        const int fontSize = label ? label->fontSize : 0;
        if (label) {
            label->text = ad;
            label->fontSize = int(std::lround(float(fontSize) * look.textScale));
        }
        float a = 0;
        auto write = [&](float stripAlpha, float textAlpha) {
            if (strip) strip->color = pal::Color(0.15f, 0.15f, 0.15f, stripAlpha);
            if (label) label->color = pal::Color(1, 1, 1, textAlpha);
        };
        while (a < 1) {
            write(a, 2 * a);
            a += pal::Time::deltaTime();
            co_await pal::EndOfFrame{};
        }
        co_await pal::EndOfFrame{};  // the hold
        if (look.holdSeconds > 0) co_await pal::WaitForSeconds{look.holdSeconds};
        while (a >= 0) {
            write(a, a);
            a -= pal::Time::deltaTime();
            co_await pal::EndOfFrame{};
        }
        if (label) label->fontSize = fontSize;
    }

private:
    Controller* self() { return static_cast<Controller*>(this); }
};
