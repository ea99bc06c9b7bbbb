#include "Scripts/OpenLink.h"

#include "Scripts/PanelOperations.h"
#include "platform/services/services.h"

namespace open_link {

std::string cannotOpen(const std::string& address) { return "Could not open the link:\n" + address; }

void open(pal::Component& owner, pal::ObjectRef toast, const std::string& address) {
    pal::services::urlOpener().openURL(
        address, [owner = pal::Handle<pal::Component>(&owner), toast, address](bool opened) {
            pal::Component* component = owner.get();
            if (opened || !component || !toast) return;
            component->StartCoroutine(PanelOperations<pal::Component>::genericToast(toast, cannotOpen(address)));
        });
}

}  // namespace open_link
