#pragma once
// Opens a link of the game (the store page, the social page, a promoted game)
// through the URL opener. When nothing opens it (no opener, one that fails, a
// refused address), the scene's toast strip shows the address, so that the
// player can open it by hand. The toast runs on `owner`; once the owner or the
// toast is gone, a late report shows nothing.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace open_link {

std::string cannotOpen(const std::string& address);

void open(pal::Component& owner, pal::ObjectRef toast, const std::string& address);

}  // namespace open_link
