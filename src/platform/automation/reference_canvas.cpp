#include "platform/automation/reference_canvas.h"

#include "platform/app/screen.h"
#include "platform/ui/canvas.h"

namespace pal::automation {
namespace {
const glm::vec2 kReferenceCentre(Canvas::kReferenceWidth / 2, Canvas::kReferenceHeight / 2);

glm::vec2 screenCentre() { return glm::vec2(float(Screen::width()), float(Screen::height())) * 0.5f; }
}  // namespace

glm::vec2 referenceToScreen(glm::vec2 reference) {
    const float scale = Screen::referenceScale();
    return screenCentre() + (reference - kReferenceCentre) * scale;
}

glm::vec2 screenToReference(glm::vec2 screen) {
    const float scale = Screen::referenceScale();
    // A screen with a zero side shows nothing: every point is the centre.
    if (scale <= 0) return kReferenceCentre;
    return kReferenceCentre + (screen - screenCentre()) / scale;
}

}  // namespace pal::automation
