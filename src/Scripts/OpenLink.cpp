#include "Scripts/OpenLink.h"

#include "Scripts/PanelOperations.h"
#include "platform/i18n/tr.h"
#include "platform/services/services.h"

namespace open_link {
namespace {
// A store address takes two lines of the toast at this size, and stays long
// enough to be typed.
constexpr PanelOperations<pal::Component>::ToastLook kAddressLook{0.6f, 6.0f};
}  // namespace

std::string cannotOpen(const std::string& address) { return pal::tr("Could not open the link:") + "\n" + address; }

void open(pal::Component& owner, pal::ObjectRef toast, const std::string& address) {
    pal::services::urlOpener().openURL(
        address, [owner = pal::Handle<pal::Component>(&owner), toast, address](bool opened) {
            pal::Component* component = owner.get();
            if (opened || !component || !toast) return;
            component->StartCoroutine(
                PanelOperations<pal::Component>::genericToast(toast, cannotOpen(address), kAddressLook));
        });
}

}  // namespace open_link
